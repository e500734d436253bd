// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFileStore.h"

#include "toolkit/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

namespace {

bool IsQuoteChar(QChar c)
{
    return c == '"' || c == '\'';
}

bool IsQuotedText(const QString& text)
{
    // A text of two or more characters with the same quote at both ends; a lone quote does not
    // count, nor does a mismatched pair such as "a'.
    return text.size() >= 2 && IsQuoteChar(text.front()) && text.back() == text.front();
}

}  // namespace

QString IniQuoted(const QString& text)
{
    // For 'abc' the stored text is "'abc'"; a text not enclosed in matching quotes is kept
    // unchanged.
    return IsQuotedText(text) ? '"' + text + '"' : text;
}

QString IniUnquoted(const QString& text)
{
    // Takes off exactly one outer pair, the inverse of IniQuoted on quoted texts.
    return IsQuotedText(text) ? text.mid(1, text.size() - 2) : text;
}

QString SectionToGroup(const QString& section)
{
    // Empty parts are skipped, so "A\\\\B\\" gives "A/B" and an empty section gives an empty
    // group, the top of the file.
    QStringList parts = section.split('\\', Qt::SkipEmptyParts);
    return parts.join('/');
}

TSettingsFileStore::TSettingsFileStore(bool readOnly, bool quoteRule) : readOnly_(readOnly), quoteRule_(quoteRule)
{
}

TSettingsFileStore::~TSettingsFileStore() = default;

bool TSettingsFileStore::EnsureFile(const QString& path)
{
    const QFileInfo info(path);
    // An existing folder at the path gives false; the file is created only when nothing is there.
    if (info.exists())
        return info.isFile();
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Append mode, so that a file another instance made meanwhile is kept.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

QSettings& TSettingsFileStore::Settings(const Place& place)
{
    // open_ is keyed by path and operator[] adds an empty entry on first use; the QSettings lives
    // until Flush clears the map.
    OpenFile& open = open_[place.Path];
    if (!open.Settings) {
        // A fresh QSettings per open store: what another instance wrote since
        // the last save or restore is read anew.
        open.Settings =
            std::make_unique<QSettings>(place.Path, place.IsFile ? QSettings::IniFormat : QSettings::NativeFormat);
        // Only this file or registry path is read, not the broader locations QSettings would
        // otherwise fall back on.
        open.Settings->setFallbacksEnabled(false);
    }
    return *open.Settings;
}

QString TSettingsFileStore::Key(const Place& place, const QString& name)
{
    return place.Group.isEmpty() ? name : place.Group + '/' + name;
}

QString TSettingsFileStore::ReadStoreText(const QString& section, const QString& name, const QString& defaultText)
{
    const Place place = Locate(section);
    if (place.Unopened)
        return defaultText;
    if (place.IsFile) {
        const QFileInfo info(place.Path);
        // Reading never creates the file: a missing one simply reads as defaults.
        if (!info.exists())
            return defaultText;
        if (!info.isFile() || !info.isReadable())
            throw ERegistryException(GetDataFailedMessage(name));
    }
    QSettings& settings = Settings(place);
    if (settings.status() == QSettings::AccessError)
        throw ERegistryException(GetDataFailedMessage(name));
    const QString key = Key(place, name);
    if (!settings.contains(key))
        return defaultText;
    const QVariant value = settings.value(key);
    QString text;
    // Only text and text lists are accepted; the header lists what reaches the throw.
    switch (value.typeId()) {
    case QMetaType::QString: text = value.toString(); break;
    case QMetaType::QStringList: text = value.toStringList().join(','); break;
    default: throw ERegistryException(InvalidDataTypeMessage(name));
    }
    const qsizetype nul = text.indexOf(QChar(0));
    // Everything from the first NUL on is dropped.
    if (nul >= 0)
        text.truncate(nul);
    return quoteRule_ ? IniUnquoted(text) : text;
}

void TSettingsFileStore::CheckWritable(const Place& place, const QString& section, const QString& name)
{
    if (!place.IsFile)
        return;
    if (!EnsureFile(place.Path)) {
        // EnsureFile failed although the path exists, as when a folder stands there, so it is a
        // write failure; otherwise the file could not be created.
        if (QFileInfo::exists(place.Path))
            throw ERegistryException(SetDataFailedMessage(name));
        throw ERegistryException(CreateKeyFailedMessage(section));
    }
    if (!QFileInfo(place.Path).isWritable())
        throw ERegistryException(SetDataFailedMessage(name));
}

void TSettingsFileStore::WriteStoreText(const QString& section, const QString& name, const QString& text)
{
    const Place place = Locate(section);
    // Locate runs first, and a read-only store raises even for an unopened place.
    if (readOnly_)
        throw ERegistryException(SetDataFailedMessage(name));
    if (place.Unopened)
        return;
    CheckWritable(place, section, name);
    QSettings& settings = Settings(place);
    settings.setValue(Key(place, name), quoteRule_ ? IniQuoted(text) : text);
    OpenFile& open = open_[place.Path];
    // Only the first name is kept, for the message Flush returns if this file fails to sync.
    if (open.FirstUnsynced.isEmpty())
        open.FirstUnsynced = name;
}

void TSettingsFileStore::EraseSection(const QString& section)
{
    const Place place = Locate(section);
    if (readOnly_)
        throw ERegistryException(SetDataFailedMessage(section));
    if (place.Unopened || (place.IsFile && !QFileInfo::exists(place.Path)))
        return;
    CheckWritable(place, section, section);
    QSettings& settings = Settings(place);
    // An empty group means the whole file or path is cleared.
    if (place.Group.isEmpty())
        settings.clear();
    else
        settings.remove(place.Group);
    OpenFile& open = open_[place.Path];
    if (open.FirstUnsynced.isEmpty())
        open.FirstUnsynced = section;
}

QString TSettingsFileStore::Flush() noexcept
{
    QString failed;
    for (auto& [path, open] : open_) {
        // Entries opened only for reading are skipped; only written ones are synced.
        if (!open.Settings || open.FirstUnsynced.isEmpty())
            continue;
        open.Settings->sync();
        // A format error means Qt could not parse all of the old file; it
        // still wrote the new one, so only an access error is a failure.
        if (open.Settings->status() == QSettings::AccessError && failed.isEmpty())
            failed = open.FirstUnsynced;
        open.FirstUnsynced.clear();
    }
    // Dropping every QSettings makes the next access open a fresh one. The result is empty when
    // every sync succeeded; otherwise it is the message for the first failed file.
    open_.clear();
    return failed.isEmpty() ? QString() : SetDataFailedMessage(failed);
}
