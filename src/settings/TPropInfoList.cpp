// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TPropInfoList.h"

#include "settings/TCollection.h"

#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVariant>

// Flags are tested before enums because QMetaProperty reports a Q_FLAG property as an enum type
// too.
TTypeKind TypeKindOf(const QMetaProperty& property)
{
    if (property.isFlagType())
        return TTypeKind::tkSet;
    if (property.isEnumType())
        return TTypeKind::tkEnumeration;
    const QMetaType type = property.metaType();
    // Object pointers are tested before the switch, since their type ids are not among the fixed
    // ones below.
    if (type.flags().testFlag(QMetaType::PointerToQObject))
        return TTypeKind::tkClass;
    switch (type.id()) {
    // bool counts as an enumeration, and the converter stores it as "False" or "True".
    case QMetaType::Bool: return TTypeKind::tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar: return TTypeKind::tkInteger;
    case QMetaType::Char: return TTypeKind::tkChar;
    case QMetaType::Double:
    case QMetaType::Float: return TTypeKind::tkFloat;
    case QMetaType::QByteArray: return TTypeKind::tkString;
    // String lists are class kind here. ClassKindOf then tells them apart as ckStrings.
    case QMetaType::QStringList: return TTypeKind::tkClass;
    case QMetaType::QChar: return TTypeKind::tkWChar;
    case QMetaType::QString: return TTypeKind::tkLString;
    case QMetaType::QVariant: return TTypeKind::tkVariant;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: return TTypeKind::tkInt64;
    default: return TTypeKind::tkUnknown;
    }
}

TClassKind ClassKindOf(const QMetaProperty& property)
{
    const QMetaType type = property.metaType();
    if (type.id() == QMetaType::QStringList)
        return TClassKind::ckStrings;
    if (!type.flags().testFlag(QMetaType::PointerToQObject))
        return TClassKind::ckNone;
    // A collection is recognised by inheriting from TCollection. A pointee type without a
    // meta-object falls through to ckObject.
    const QMetaObject* pointee = type.metaObject();
    if (pointee && pointee->inherits(&TCollection::staticMetaObject))
        return TClassKind::ckCollection;
    return TClassKind::ckObject;
}

namespace {

bool IsOurClass(const QMetaObject* meta)
{
    // Only the first letter is tested. "TEdit" passes and "QLineEdit" does not.
    const char* name = meta->className();
    return name && name[0] == 'T';
}

}  // namespace

TPropInfoList::TPropInfoList(const QObject* object) : object_(object)
{
    if (!object)
        return;
    // Base classes first, so that a redeclaration further down replaces the
    // base's entry in place.
    std::vector<const QMetaObject*> chain;
    // Inserting at the front orders the chain from the root class down, e.g. QObject, QWidget,
    // QLineEdit, TEdit.
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass())
        chain.insert(chain.begin(), meta);
    for (const QMetaObject* meta : chain) {
        if (!IsOurClass(meta))
            continue;
        // propertyOffset to propertyCount covers only the properties this class declares itself,
        // so an inherited property is not visited again for each derived class.
        const int first = meta->propertyOffset();
        const int last = meta->propertyCount();
        for (int index = first; index < last; ++index) {
            const QMetaProperty property = meta->property(index);
            if (!property.isReadable())
                continue;
            TPropInfo info;
            info.Name = QString::fromLatin1(property.name());
            info.Kind = TypeKindOf(property);
            info.ClassKind = ClassKindOf(property);
            info.Property = property;
            bool replaced = false;
            for (TPropInfo& existing : props_) {
                // Names compare without case. A derived "text" would replace a base "Text",
                // keeping the base's position but taking the derived class's property.
                if (existing.Name.compare(info.Name, Qt::CaseInsensitive) == 0) {
                    existing = info;
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                props_.push_back(info);
        }
    }
}

const TPropInfo* TPropInfoList::Find(const QString& name) const
{
    // Replacement in the constructor keeps names unique without case, so the first match is the
    // only one.
    for (const TPropInfo& info : props_)
        if (info.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}
