// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TStore.h"

#include "toolkit/Exceptions.h"

// Flush reports a failure as text and never raises, so this is the one place a failed save becomes
// an ERegistryException; an empty message means every value was written.
void TStore::Close()
{
    const QString failed = Flush();
    if (!failed.isEmpty())
        throw ERegistryException(failed);
}

int TStore::ReadStoreInt(const QString& section, const QString& name, int defaultValue)
{
    // A missing value comes back as the empty text, which fails to parse, so it yields
    // defaultValue as a bad value does.
    const QString text = ReadStoreText(section, name, QString());
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    // Surrounding blanks count as bad: " 12" trims to "12" and parses, but differs from its
    // trimmed form, so the default is returned; "12" gives 12; "abc" or a number too big for int
    // gives the default.
    return ok && text == text.trimmed() ? value : defaultValue;
}

void TStore::WriteStoreInt(const QString& section, const QString& name, int value)
{
    WriteStoreText(section, name, QString::number(value));
}

void TStore::WriteStoreFlag(const QString& section, const QString& name, bool value)
{
    WriteStoreText(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString InvalidDataTypeMessage(const QString& name)
{
    return QStringLiteral("Invalid data type for '%1'").arg(name);
}

QString GetDataFailedMessage(const QString& name)
{
    return QStringLiteral("Failed to get data for '%1'").arg(name);
}

QString CreateKeyFailedMessage(const QString& key)
{
    return QStringLiteral("Failed to create key %1").arg(key);
}

QString SetDataFailedMessage(const QString& name)
{
    return QStringLiteral("Failed to set data for '%1'").arg(name);
}
