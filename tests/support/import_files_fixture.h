// Fixture of the import suites: the shared windows fixture, files written to a temporary folder,
// the file chooser answered with a chosen path, and the blocks read back from the library.
#pragma once

#include "model/graphic_element.h"
#include "platform/file_chooser.h"
#include "support/windows_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <vector>

class ImportFilesTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        previousChooser = platform::SetFileChooser([this](QWidget*, const QString& filter) {
            Filters.push_back(filter);
            return Answer;
        });
    }

    void TearDown() override
    {
        platform::SetFileChooser(previousChooser);
        WindowsTest::TearDown();
    }

    QString Write(const QString& name, const QByteArray& text)
    {
        QFile file(Folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    static std::vector<QString> Names()
    {
        std::vector<QString> names;
        for (const TgraphicElement* element : Elements)
            names.push_back(element->Name);
        return names;
    }

    static TgraphicElement* Find(const QString& name)
    {
        for (TgraphicElement* element : Elements)
            if (element->Name == name)
                return element;
        return nullptr;
    }

    // The value of a number parameter of the element's library element.
    static double Parameter(const TgraphicElement* element, const char* name)
    {
        const VUMHandle property = VUMFindDataProperty(element->SimElement, name, nullptr);
        EXPECT_NE(property, nullptr) << name << ": " << VUMGetLastErrorMessage();
        return VUMGetDouble(VUMGetValue(property));
    }

    static QString Definition(const TgraphicElement* element, const char* name)
    {
        return QString::fromUtf8(
            VUMGetDefinitionString(VUMFindDataProperty(element->SimElement, name, nullptr)));
    }

    static Point Centre(const TgraphicElement* e)
    {
        return {e->Left + e->Image.Width() / 2, e->Top + e->Image.Height() / 2};
    }

    QTemporaryDir Folder;
    std::optional<QString> Answer;
    std::vector<QString> Filters;

private:
    platform::FileChooser previousChooser;
};
