// SPDX-License-Identifier: GPL-3.0-or-later
// What the conversion leaves alone and which declarations it makes true, on
// real files, read in one block and in blocks of three bytes.
#include "convert/ConversionReport.h"
#include "convert/FileConversion.h"
#include "support/TestFiles.h"
#include "support/TestTexts.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

// The mark every rewritten file is expected to start with.
const std::string& kBom = testfiles::kUtf8Mark;
// A row that keeps this default expects the file's bytes unchanged; the check compares by content,
// so no row can expect this text as its real output.
const char* const kSame = "(unchanged)";

// An HTML page whose meta lies past the first 1024 bytes.
std::string LateMeta()
{
    // "<html><head><title>", 1020 characters and "</title>" put the meta at byte 1047, past the
    // first 1024, so its declaration stays as it is and only the mark is added.
    return "<html><head><title>" + std::string(1020, 'x') +
           "</title><meta charset=\"iso-8859-1\"></head>\r\n";
}

// Each row is converted and checked twice: for the report line the conversion gives and for the
// bytes left in the file.
TEST(ConvertKinds, LeavesAloneWhatAMarkBreaksAndMakesDeclarationsTrue)
{
    const struct {
        const char* name;
        std::string before;
        const char* line;  // the report line after the path
        // Rows that leave out their last value expect the file to be unchanged.
        std::string after = kSame;
    } rows[] = {
        // Told by the name, in any case.
        {"index.php", "<html>\xE4</html>", " är ett PHP-skript och lämnades orörd"},
        {"Page.PHTML", "x", " är ett PHP-skript och lämnades orörd"},
        {"old.php3", "x", " är ett PHP-skript och lämnades orörd"},
        {"new.php8", "x", " är ett PHP-skript och lämnades orörd"},
        {"deploy.sh", "cd /var/www\n", " är ett skalskript och lämnades orörd"},
        {"run.bat", "@echo off\r\n", " är en kommandofil och lämnades orörd"},
        {"RUN.CMD", "@echo off\r\n", " är en kommandofil och lämnades orörd"},
        {"tool.vbs", "MsgBox \"\xE4\"", " är ett VBScript och lämnades orörd"},
        {"package.json", "{\"name\": \"site\"}\n", " är en JSON-fil och lämnades orörd"},
        {"php.ini", "[PHP]\n", " är en INI-fil och lämnades orörd"},
        {"setup.reg", "\xFF\xFE" "W\0i\0n\0"s, " är en registerfil och lämnades orörd"},
        {".htaccess", "Options -Indexes\n", " är en Apache-fil och lämnades orörd"},
        {".htpasswd", "anna:x\n", " är en Apache-fil och lämnades orörd"},
        // Told by the text.
        {"deploy", "#!/bin/sh\necho \xE4\n", " är ett skript med #! och lämnades orörd"},
        {"start.sh", "#!/bin/bash\n", " är ett skript med #! och lämnades orörd"},
        {"utf16-script", "\xFF\xFE#\0!\0/\0"s, " är ett skript med #! och lämnades orörd"},
        {"page.html", "<p>\n<?php echo 1; ?>\n</p>", " är ett PHP-skript och lämnades orörd"},
        {"page.htm", "a\r\n<?PhP\r\n", " är ett PHP-skript och lämnades orörd"},
        {"view.inc", "<b><?= $name ?></b>", " är ett PHP-skript och lämnades orörd"},
        {"charset.asp", "<%\r\nResponse.Charset = \"ISO-8859-1\"\r\n%>\xE4",
         " anger teckenkodningen ISO-8859-1 i koden och lämnades orörd"},
        {"codepage.asp", "<% response.codepage=1252 %>", " anger teckenkodningen 1252 i koden och lämnades orörd"},
        {"session.asp", "<%\n  Session.CodePage = 1252 : x = 1\n%>", " anger teckenkodningen 1252 i koden och lämnades orörd"},
        {"variable.asp", "<% Response.CodePage = cp %>", " anger teckenkodningen cp i koden och lämnades orörd"},
        {"type.asp", "<% Response.ContentType = \"text/html; charset=windows-1252\" %>",
         " anger teckenkodningen windows-1252 i koden och lämnades orörd"},
        {"header.asp", "<% Response.AddHeader \"Content-Type\", \"text/html;charset=iso-8859-1\" %>",
         " anger teckenkodningen iso-8859-1 i koden och lämnades orörd"},
        // Code that sets UTF-8, or reads the charset, or names no charset.
        {"utf8.asp", "<% Response.Charset = \"utf-8\" %>", " konverterades till UTF-8",
         kBom + "<% Response.Charset = \"utf-8\" %>\r\n"},
        {"65001.asp", "<% Session.CodePage = 65001 %>", " konverterades till UTF-8",
         kBom + "<% Session.CodePage = 65001 %>\r\n"},
        {"reads.asp", "<% x = Response.Charset %>", " konverterades till UTF-8", kBom + "<% x = Response.Charset %>\r\n"},
        {"plain-type.asp", "<% Response.ContentType = \"text/xml\" %>", " konverterades till UTF-8",
         kBom + "<% Response.ContentType = \"text/xml\" %>\r\n"},
        // Declarations: the label alone changes.
        {"feed.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xE4</a>",
         " konverterades till UTF-8 och deklarationen ISO-8859-1 ändrades till UTF-8",
         kBom + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\xC3\xA4</a>\r\n"},
        {"single.xsl", "<?xml version='1.0' encoding='windows-1252'?><x/>",
         " konverterades till UTF-8 och deklarationen windows-1252 ändrades till UTF-8",
         kBom + "<?xml version='1.0' encoding='UTF-8'?><x/>\r\n"},
        {"wide.xml", "\xFF\xFE<\0?\0x\0m\0l\0 \0e\0n\0c\0o\0d\0i\0n\0g\0=\0\"\0U\0T\0F\0-\0\x31\0\x36\0\"\0?\0>\0\xE4\0"s,
         " konverterades till UTF-8 och deklarationen UTF-16 ändrades till UTF-8",
         kBom + "<?xml encoding=\"UTF-8\"?>\xC3\xA4\r\n"},
        {"later.xml", "\n<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", " konverterades till UTF-8",
         kBom + "\r\n<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"},
        {"already.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", " konverterades till UTF-8",
         kBom + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"},
        {"meta.html", "<HTML><META CHARSET=windows-1252>\xE4",
         " konverterades till UTF-8 och deklarationen windows-1252 ändrades till utf-8",
         kBom + "<HTML><META CHARSET=utf-8>\xC3\xA4\r\n"},
        {"equiv.htm", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
         " konverterades till UTF-8 och deklarationen iso-8859-1 ändrades till utf-8",
         kBom + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"},
        {"description.htm", "<meta name=\"x\" content=\"charset=iso-8859-1\">", " konverterades till UTF-8",
         kBom + "<meta name=\"x\" content=\"charset=iso-8859-1\">\r\n"},
        {"late.html", LateMeta(), " konverterades till UTF-8", kBom + LateMeta()},
        {"style.css", "@charset \"ISO-8859-1\";\nb{}", " konverterades till UTF-8 och deklarationen ISO-8859-1 ändrades till UTF-8",
         kBom + "@charset \"UTF-8\";\r\nb{}\r\n"},
        {"directive.asp", "<%@ LANGUAGE=\"VBSCRIPT\" CODEPAGE=1252 %>\r\n\xE4",
         " konverterades till UTF-8 och deklarationen 1252 ändrades till 65001",
         kBom + "<%@ LANGUAGE=\"VBSCRIPT\" CODEPAGE=65001 %>\r\n\xC3\xA4\r\n"},
        {"quoted.asp", "  <%@ CodePage=\"1252\" %>", " konverterades till UTF-8 och deklarationen 1252 ändrades till 65001",
         kBom + "  <%@ CodePage=\"65001\" %>\r\n"},
        {"both.xhtml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<html><meta charset='latin1'/></html>",
         " konverterades till UTF-8 och deklarationen ISO-8859-1 ändrades till UTF-8 och deklarationen latin1 ändrades "
         "till utf-8",
         kBom + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<html><meta charset='utf-8'/></html>\r\n"},
        // Already marked: never touched, whatever its kind.
        {"marked.json", kBom + "{}", " är redan UTF-8 kodad"},
    };
    // Blocks of three split names, marks and declarations across block edges, and the default size
    // reads each small file in one block. Each pass gets a fresh folder, because the files are
    // converted in place and the second pass must start from the original bytes.
    for (const std::size_t block : {std::size_t(3), convert::kConversionBlockSize}) {
        testfiles::Folder folder;
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", blocks of " + std::to_string(block));
            const QString path = folder.Put(row.name, QByteArray::fromStdString(row.before));
            // A mode with the owner's execute bit and group read is set before conversion and
            // checked after it, so a rewrite must keep the file's mode.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup);
            convert::ConversionOptions options;
            options.blockSize = block;
            const convert::FileOutcome outcome = convert::ConvertListedFile(path, options);
            // Compared as std::string, so a failure prints both lines as readable text.
            EXPECT_EQ(convert::FileLine(path, outcome).toStdString(), (path + QString::fromUtf8(row.line)).toStdString());
            // An unchanged row expects its bytes as they were written; any other row expects its
            // full output.
            EXPECT_EQ(testfiles::Read(path).toStdString(), row.after == kSame ? row.before : row.after);
#ifndef _WIN32  // Windows keeps no mode bits
            // The mask clears Qt's ReadUser, WriteUser and ExeUser flags, which describe the
            // running user rather than the file's own mode bits.
            EXPECT_EQ(QFile::permissions(path) & ~QFile::Permissions(0x0700),
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup);
#endif
        }
    }
}

}  // namespace
