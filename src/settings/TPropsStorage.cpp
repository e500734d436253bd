// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TPropsStorage.h"

#include "platform/CodePage.h"
#include "settings/TCollection.h"
#include "toolkit/Exceptions.h"
#include "toolkit/TComponent.h"
#include "toolkit/TForm.h"

#include <QMetaEnum>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <charconv>
#include <limits>
#include <string>

namespace {

// No stored text can hold a NUL (a store's text ends at the first one), so
// this default tells a missing list item from an empty one.
const QString kMissingItem = QString(QChar(0));

// A damaged count must not make a restore create items without end.
constexpr int kMaxCollectionItems = 100000;

// Only these kinds may be stored as empty text. Other kinds with empty text are skipped.
bool IsStringKind(TTypeKind kind)
{
    return kind == TTypeKind::tkString || kind == TTypeKind::tkLString || kind == TTypeKind::tkWChar;
}

template <typename Number>
QString ShortestText(Number value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

bool IsUnsignedInteger(int typeId)
{
    switch (typeId) {
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

// Whether a stored integer fits the property's type.
bool FitsInteger(int typeId, qlonglong value)
{
    // Both bounds are widened to qlonglong before comparing. LongLong needs no check, since the
    // parse already kept it in range. For example, 40000 for a Short property fails, and
    // SetPropertyText writes 0 instead.
    auto within = [value](auto lowest, auto highest) {
        return value >= static_cast<qlonglong>(lowest) && value <= static_cast<qlonglong>(highest);
    };
    switch (typeId) {
    case QMetaType::Int: return within(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case QMetaType::Short: return within(std::numeric_limits<short>::min(), std::numeric_limits<short>::max());
    case QMetaType::SChar:
        return within(std::numeric_limits<signed char>::min(), std::numeric_limits<signed char>::max());
    case QMetaType::Long: return within(std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
    default: return true;
    }
}

bool FitsUnsigned(int typeId, qulonglong value)
{
    switch (typeId) {
    // For example, 300 for a UChar property fails, and SetPropertyText writes 0 instead.
    case QMetaType::UInt: return value <= std::numeric_limits<unsigned>::max();
    case QMetaType::UShort: return value <= std::numeric_limits<unsigned short>::max();
    case QMetaType::UChar: return value <= std::numeric_limits<unsigned char>::max();
    case QMetaType::ULong: return value <= std::numeric_limits<unsigned long>::max();
    default: return true;
    }
}

bool IsSingleBit(int value)
{
    const auto bits = static_cast<unsigned>(value);
    // True for a power of two, e.g. 4 (4 & 3 is 0). False for 6 (6 & 5 is 4) and for 0. Combined
    // or zero keys are never used as set members.
    return bits != 0 && (bits & (bits - 1)) == 0;
}

QString SetText(const QMetaEnum& type, int value)
{
    QStringList names;
    // Only single-bit keys are named. With keys A=1, B=2, AB=3, the value 3 gives "[A,B]". Bits
    // that no single-bit key covers are left out of the text.
    for (int i = 0; i < type.keyCount(); ++i) {
        const int element = type.value(i);
        if (IsSingleBit(element) && (value & element) == element)
            names.append(QString::fromLatin1(type.key(i)));
    }
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

bool ParseSet(const QMetaEnum& type, const QString& text, int& value)
{
    QString inner = text.trimmed();
    // The brackets are optional. Empty parts are skipped, so "[]" and "" both give 0.
    if (inner.startsWith(QLatin1Char('[')) && inner.endsWith(QLatin1Char(']')))
        inner = inner.mid(1, inner.size() - 2);
    value = 0;
    for (const QString& part : inner.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        bool found = false;
        for (int i = 0; i < type.keyCount() && !found; ++i) {
            if (IsSingleBit(type.value(i)) && name.compare(QLatin1String(type.key(i)), Qt::CaseInsensitive) == 0) {
                value |= type.value(i);
                found = true;
            }
        }
        // One unknown name fails the whole text, and SetPropertyText then leaves the set as it
        // was. Names match without case.
        if (!found)
            return false;
    }
    return true;
}

int IntOf(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (ok)
        return number;
    // For values above int's range, e.g. a flag bit 0x80000000, the unsigned conversion keeps the
    // bits.
    return static_cast<int>(value.toUInt());
}

// A value of the property's own type holding the enumeration or set bits.
QVariant EnumValue(const QMetaProperty& property, int bits)
{
    QVariant value(bits);
    // The int is converted to the property's own enum or flag type. If that conversion fails, a
    // plain int is written instead.
    if (value.convert(property.metaType()))
        return value;
    return QVariant(bits);
}

QObject* ObjectOf(const QVariant& value)
{
    return value.value<QObject*>();
}

}  // namespace

QString TrimStoredText(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every character with code 32 or below counts, control characters included, e.g. "\t 5 \r"
    // gives "5". Characters inside the text are kept.
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QString TPropsStorage::ReadString(const QString& section, const QString& name, const QString& defaultText)
{
    // Without a reader, every read gives empty text, not the default.
    return OnReadString ? OnReadString(section, name, defaultText) : QString();
}

void TPropsStorage::WriteString(const QString& section, const QString& name, const QString& text)
{
    if (OnWriteString)
        OnWriteString(section, name, text);
}

void TPropsStorage::EraseSection(const QString& section)
{
    if (OnEraseSection)
        OnEraseSection(section);
}

QString TPropsStorage::GetItemName(const QString& propertyName) const
{
    // E.g. prefix "Item0_" and property "Caption" give "Item0_Caption". A top-level storage's
    // prefix is whatever its caller set.
    return Prefix + propertyName;
}

std::unique_ptr<TPropsStorage> TPropsStorage::CreateStorage() const
{
    return std::make_unique<TPropsStorage>();
}

std::unique_ptr<TPropsStorage> TPropsStorage::MakeNested(QObject* object, const QString& prefix,
                                                         const QString& section) const
{
    // Goes through CreateStorage for the new object. The nested storage shares this one's handlers
    // and owner window, and adds the current object to outer_ so IsBeingStored sees the whole
    // chain.
    std::unique_ptr<TPropsStorage> nested = CreateStorage();
    nested->AObject = object;
    nested->Prefix = prefix;
    nested->Section = section;
    nested->OwnerWindow = OwnerWindow;
    nested->OnReadString = OnReadString;
    nested->OnWriteString = OnWriteString;
    nested->OnEraseSection = OnEraseSection;
    nested->outer_ = outer_;
    nested->outer_.push_back(AObject);
    return nested;
}

bool TPropsStorage::IsComponentReference(const TPropInfo& property) const
{
    if (property.ClassKind != TClassKind::ckObject)
        return false;
    QObject* object = ObjectOf(property.Property.read(AObject));
    // A null value counts as a reference, so it is stored as "(null)". A non-null object that is
    // not a TComponent is a sub-object, stored property by property.
    return !object || dynamic_cast<TComponent*>(object) != nullptr;
}

bool TPropsStorage::IsBeingStored(const QObject* object) const
{
    // True for the object being stored now or any object that encloses it. This stops a sub-object
    // that points back up the chain from recursing without end.
    if (object == AObject)
        return true;
    for (const QObject* outer : outer_)
        if (outer == object)
            return true;
    return false;
}

QString TPropsStorage::SubSection(const TPropInfo& property) const
{
    // E.g. section "Form1" and a list property Lines give "Form1\Lines". In an item's storage the
    // prefix is part of the name, e.g. "Form1\Columns\Item0_Lines".
    return Section + QLatin1Char('\\') + GetItemName(property.Name);
}

QString TPropsStorage::PropertyText(const TPropInfo& property) const
{
    if (!AObject)
        return QString();
    const QVariant value = property.Property.read(AObject);
    const int typeId = property.Property.metaType().id();
    switch (property.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
        // Unsigned types go through toULongLong, so 4000000000 in a UInt stays positive.
        return IsUnsignedInteger(typeId) ? QString::number(value.toULongLong()) : QString::number(value.toLongLong());
    case TTypeKind::tkChar: {
        // The one byte goes through the ANSI code page, like tkString.
        const char c = static_cast<char>(value.toInt());
        return platform::AnsiToQString(std::string_view(&c, 1));
    }
    case TTypeKind::tkWChar: return QString(value.value<QChar>());
    case TTypeKind::tkEnumeration: {
        if (typeId == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        // A value with no key gives empty text, which both passes then skip.
        const char* key = property.Property.enumerator().valueToKey(IntOf(value));
        return key ? QString::fromLatin1(key) : QString();
    }
    case TTypeKind::tkFloat:
        return typeId == QMetaType::Float ? ShortestText(value.toFloat()) : ShortestText(value.toDouble());
    case TTypeKind::tkString: {
        const QByteArray bytes = value.toByteArray();
        return platform::AnsiToQString(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    case TTypeKind::tkLString: return value.toString();
    case TTypeKind::tkSet: return SetText(property.Property.enumerator(), IntOf(value));
    case TTypeKind::tkVariant: return value.toString();
    case TTypeKind::tkClass:
        if (IsComponentReference(property)) {
            QObject* object = ObjectOf(value);
            return object ? object->objectName() : QStringLiteral("(null)");
        }
        // Lists, collections and sub-objects give no text here. The passes handle them before
        // reaching this.
        return QString();
    case TTypeKind::tkUnknown: break;
    }
    return QString();
}

void TPropsStorage::SetPropertyText(const TPropInfo& property, const QString& text)
{
    if (!AObject)
        return;
    const QMetaProperty& meta = property.Property;
    const int typeId = meta.metaType().id();
    switch (property.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: {
        bool ok = false;
        if (IsUnsignedInteger(typeId)) {
            // Unlike the other kinds, integers that fail to parse or do not fit are written as 0
            // instead of being left alone. For example, "abc" or "70000" for a Short property both
            // become 0.
            qulonglong number = text.toULongLong(&ok, 10);
            if (!ok || !FitsUnsigned(typeId, number))
                number = 0;
            meta.write(AObject, QVariant(number));
        } else {
            qlonglong number = text.toLongLong(&ok, 10);
            if (!ok || !FitsInteger(typeId, number))
                number = 0;
            meta.write(AObject, QVariant(number));
        }
        return;
    }
    case TTypeKind::tkChar: {
        if (text.isEmpty())
            return;
        // Only the first character is converted. If it converts to no bytes, NUL is written.
        const std::string bytes = platform::QStringToAnsi(text.left(1));
        meta.write(AObject, QVariant::fromValue(bytes.empty() ? '\0' : bytes[0]));
        return;
    }
    case TTypeKind::tkWChar:
        if (!text.isEmpty())
            meta.write(AObject, QVariant::fromValue(text.at(0)));
        return;
    case TTypeKind::tkEnumeration: {
        if (typeId == QMetaType::Bool) {
            // Any text other than these two, case ignored, leaves the bool as it was.
            if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                meta.write(AObject, QVariant(false));
            else if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                meta.write(AObject, QVariant(true));
            return;
        }
        const QMetaEnum type = meta.enumerator();
        bool found = false;
        int best = 0;
        // When keys differ only in case, the lowest value among the matches is written. Unknown
        // text leaves the property as it was.
        for (int i = 0; i < type.keyCount(); ++i) {
            if (text.compare(QLatin1String(type.key(i)), Qt::CaseInsensitive) != 0)
                continue;
            if (!found || type.value(i) < best)
                best = type.value(i);
            found = true;
        }
        if (found)
            meta.write(AObject, EnumValue(meta, best));
        return;
    }
    case TTypeKind::tkFloat: {
        bool ok = false;
        // Text that does not parse leaves the property as it was.
        const double number = text.toDouble(&ok);
        if (ok)
            meta.write(AObject, typeId == QMetaType::Float ? QVariant(static_cast<float>(number)) : QVariant(number));
        return;
    }
    case TTypeKind::tkString: {
        // The text goes through the ANSI code page, so characters the code page lacks depend on
        // QStringToAnsi.
        const std::string bytes = platform::QStringToAnsi(text);
        meta.write(AObject, QVariant(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))));
        return;
    }
    case TTypeKind::tkLString: meta.write(AObject, QVariant(text)); return;
    case TTypeKind::tkSet: {
        int bits = 0;
        if (ParseSet(meta.enumerator(), text, bits))
            meta.write(AObject, EnumValue(meta, bits));
        return;
    }
    case TTypeKind::tkVariant: meta.write(AObject, QVariant(text)); return;
    case TTypeKind::tkClass: {
        if (!IsComponentReference(property))
            return;
        QObject* target = nullptr;
        // "(null)", case ignored, clears the reference. Any other name is looked up first as the
        // owner window's own name, then among the window's components. Without an owner window, or
        // when no component matches, the property is left alone.
        if (text.compare(QLatin1String("(null)"), Qt::CaseInsensitive) != 0) {
            if (OwnerWindow && !text.isEmpty() && text.compare(OwnerWindow->objectName(), Qt::CaseInsensitive) == 0)
                target = OwnerWindow;
            else if (OwnerWindow)
                target = OwnerWindow->FindComponent(text);
            if (!target)
                return;
            const QMetaObject* wanted = meta.metaType().metaObject();
            // A component of the wrong class is not written, so the reference is left as it was.
            if (wanted && !target->metaObject()->inherits(wanted))
                return;
        }
        // QObject comes first in every QObject class, so the pointer is the
        // same for the property's own pointer type.
        meta.write(AObject, QVariant(meta.metaType(), &target));
        return;
    }
    case TTypeKind::tkUnknown: return;
    }
}

void TPropsStorage::WritePropertyValue(const TPropInfo& property)
{
    if (!AObject)
        return;
    // Lists, collections and sub-objects are written as separate values. Component references fall
    // through and are stored as a name, like the simple kinds.
    switch (property.ClassKind) {
    case TClassKind::ckStrings: WriteStrings(property); return;
    case TClassKind::ckCollection: WriteCollection(property); return;
    case TClassKind::ckObject:
        if (!IsComponentReference(property)) {
            WriteNestedObject(property);
            return;
        }
        break;
    case TClassKind::ckNone: break;
    }
    if (property.Kind == TTypeKind::tkUnknown)
        return;
    const QString text = PropertyText(property);
    // Nothing is written here, so a value written earlier under that name stays in the store.
    if (text.isEmpty() && !IsStringKind(property.Kind))
        return;
    // Both passes trim, so string text keeps neither leading nor trailing spaces or control
    // characters.
    WriteString(Section, GetItemName(property.Name), TrimStoredText(text));
}

void TPropsStorage::ReadPropertyValue(const TPropInfo& property)
{
    if (!AObject)
        return;
    try {
        switch (property.ClassKind) {
        case TClassKind::ckStrings: ReadStrings(property); return;
        case TClassKind::ckCollection: ReadCollection(property); return;
        case TClassKind::ckObject:
            if (!IsComponentReference(property)) {
                ReadNestedObject(property);
                return;
            }
            break;
        case TClassKind::ckNone: break;
        }
        if (property.Kind == TTypeKind::tkUnknown)
            return;
        // The current value is the default, so a missing value writes the property back as it is.
        // Class kinds are read even when empty, which happens for a component with no name.
        const QString defaultText = PropertyText(property);
        if (defaultText.isEmpty() && !IsStringKind(property.Kind) && property.Kind != TTypeKind::tkClass)
            return;
        SetPropertyText(property, TrimStoredText(ReadString(Section, GetItemName(property.Name), defaultText)));
    } catch (const Exception&) {
        // A value that cannot be read (of the wrong type, or no text the
        // property takes) leaves the property as it was; any other failure
        // is no stored value's and goes on.
    }
}

void TPropsStorage::StoreObjectProperties()
{
    // Each object gets its own list, so nested objects and collection items use their own
    // published properties.
    const TPropInfoList list(AObject);
    for (const TPropInfo& property : list)
        WritePropertyValue(property);
}

void TPropsStorage::LoadObjectProperties()
{
    const TPropInfoList list(AObject);
    for (const TPropInfo& property : list)
        ReadPropertyValue(property);
}

void TPropsStorage::WriteStrings(const TPropInfo& property)
{
    const QStringList lines = property.Property.read(AObject).toStringList();
    const QString section = SubSection(property);
    // Erased first, so items left from an earlier, longer list do not remain. Items are named
    // Item0 to ItemN-1 and are written untrimmed.
    EraseSection(section);
    WriteString(section, QStringLiteral("Count"), QString::number(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        WriteString(section, QStringLiteral("Item%1").arg(i), lines.at(i));
}

void TPropsStorage::ReadStrings(const TPropInfo& property)
{
    const QString section = SubSection(property);
    bool ok = false;
    const int count = TrimStoredText(ReadString(section, QStringLiteral("Count"), QString())).toInt(&ok, 10);
    // A missing, non-numeric or negative Count leaves the property as it was.
    if (!ok || count < 0)
        return;
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const QString line = ReadString(section, QStringLiteral("Item%1").arg(i), kMissingItem);
        // Reading stops at the first missing item. With Count 5 and Item3 missing, the property
        // gets three lines.
        if (line == kMissingItem)
            break;
        lines.append(line);
    }
    property.Property.write(AObject, QVariant(lines));
}

void TPropsStorage::WriteCollection(const TPropInfo& property)
{
    auto* collection = qobject_cast<TCollection*>(ObjectOf(property.Property.read(AObject)));
    // A collection that encloses the current object is skipped to avoid endless recursion.
    if (!collection || IsBeingStored(collection))
        return;
    const QString section = SubSection(property);
    EraseSection(section);
    WriteString(section, QStringLiteral("Count"), QString::number(collection->Count()));
    for (int i = 0; i < collection->Count(); ++i)
        MakeNested(collection->Item(i), QStringLiteral("Item%1_").arg(i), section)->StoreObjectProperties();
}

void TPropsStorage::ReadCollection(const TPropInfo& property)
{
    auto* collection = qobject_cast<TCollection*>(ObjectOf(property.Property.read(AObject)));
    if (!collection || IsBeingStored(collection))
        return;
    const QString section = SubSection(property);
    bool ok = false;
    const int count = TrimStoredText(ReadString(section, QStringLiteral("Count"), QString())).toInt(&ok, 10);
    // Counts above kMaxCollectionItems are ignored, e.g. 200000 leaves the collection unchanged.
    if (!ok || count < 0 || count > kMaxCollectionItems)
        return;
    // Items past the count are deleted from the end, and new ones come from the collection's
    // factory. Kept items keep any value the store does not hold.
    collection->SetCount(count);
    for (int i = 0; i < count; ++i)
        MakeNested(collection->Item(i), QStringLiteral("Item%1_").arg(i), section)->LoadObjectProperties();
}

void TPropsStorage::WriteNestedObject(const TPropInfo& property)
{
    QObject* object = ObjectOf(property.Property.read(AObject));
    if (!object || IsBeingStored(object))
        return;
    // The sub-object's values stay in the same section under a longer prefix, e.g. "Font_" plus
    // "Size" gives "Font_Size".
    MakeNested(object, GetItemName(property.Name) + QLatin1Char('_'), Section)->StoreObjectProperties();
}

void TPropsStorage::ReadNestedObject(const TPropInfo& property)
{
    QObject* object = ObjectOf(property.Property.read(AObject));
    if (!object || IsBeingStored(object))
        return;
    // Reads into the existing sub-object in place. A null sub-object gets nothing.
    MakeNested(object, GetItemName(property.Name) + QLatin1Char('_'), Section)->LoadObjectProperties();
}
