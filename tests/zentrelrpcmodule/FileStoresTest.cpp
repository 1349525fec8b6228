#include "foundation/win32/UniqueHandle.h"
#include "tests/support/TempFolder.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/KeyValueFileStore.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/LineFileStore.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace ZentrelRPC;
using testing::ElementsAre;
using Testing::Utf16;

namespace
{
class FileStores : public testing::Test
{
protected:
    FileStores() { m_lines.SetFolder(m_folder.Path()); }

    Testing::CTempFolder m_folder;
    DevHost::ImportOverride m_programData = m_folder.UseAsProgramData();
    CLineFileStore m_lines;
    CKeyValueFileStore m_entries;
};

TEST_F(FileStores, LinesAreAppendedAsLatin1WithoutFusingRecords)
{
    m_folder.Write(L"f", "unfinished");
    m_lines.AddLine(L"\u00E9\u0100", L"f");
    m_lines.AddLine(L"two\nlines", L"f");
    EXPECT_EQ(m_folder.Read(L"f"), "unfinished\r\n\xE9?\r\ntwo\r\nlines\r\n");
    EXPECT_TRUE(m_lines.Exists(L"f"));
    EXPECT_FALSE(CLineFileStore().Exists(L"f"));
}

TEST_F(FileStores, ATextMatchesInsideOneLine)
{
    EXPECT_FALSE(m_lines.Contains(L"", L"f"));
    m_folder.Write(L"f", "a\x1A\r\n123\r\n\r\nx\ry?\nlast");
    for (const wchar_t* text : {L"", L"12", L"x\r", L"last"})
        EXPECT_TRUE(m_lines.Contains(text, L"f")) << text;
    for (const wchar_t* text : {L"LAST", L"3\r", L"?\nl", L"y\u0100"})
        EXPECT_FALSE(m_lines.Contains(text, L"f")) << text;

    m_folder.Write(L"f_copy.txt", "left by a crash");
    EXPECT_TRUE(m_lines.RemoveLinesContaining(L"12", L"f"));
    EXPECT_EQ(m_folder.Read(L"f"), "a\x1A\r\n\r\nx\ry?\r\nlast\r\n");
    EXPECT_TRUE(m_lines.RemoveLinesContaining(L"", L"f"));
    EXPECT_EQ(m_folder.Read(L"f"), "");
    EXPECT_FALSE(m_lines.Contains(L"", L"f"));
    EXPECT_FALSE(m_lines.RemoveLinesContaining(L"x", L"missing"));
    EXPECT_THAT(m_folder.List(), ElementsAre(L"f"));
}

TEST_F(FileStores, OnlyTheLastFolderLevelIsCreated)
{
    m_lines.SetFolder(m_folder.Path() + L"\\missing");
    EXPECT_THROW(m_lines.AddLine(L"x", L"f"), std::filesystem::filesystem_error);
    EXPECT_THROW(m_lines.Contains(L"x", L"f"), std::filesystem::filesystem_error);
    EXPECT_FALSE(m_lines.RemoveLinesContaining(L"x", L"f"));
}

TEST_F(FileStores, AnEntryBelongsToItsWholeKey)
{
    // The file ends in half a character.
    m_folder.Write(L"f", Utf16(L"A12:one\n\nB:A1\nA1:two") + "x");
    for (const wchar_t* line : {L"A1:other", L"C:D:new", L"C:D:again", L"E:", L":x", L"E:a b"})
        m_entries.AddLine(line, L"f");
    EXPECT_EQ(m_folder.Read(L"f"), Utf16(L"A12:one\n\nB:A1\nA1:two\nC:D:new\n"));

    EXPECT_TRUE(m_entries.SetEntry(L"A1:x", L"f"));
    EXPECT_TRUE(m_entries.SetEntry(L"A:y", L"f"));
    EXPECT_FALSE(m_entries.SetEntry(L"A:-", L"f"));
    EXPECT_EQ(m_folder.Read(L"f"), Utf16(L"A12:one\nB:A1\nA1:x\nC:D:new\nA:y\n"));
    EXPECT_EQ(m_entries.GetValue(L"f", L"C:D"), L"new");
    EXPECT_TRUE(m_entries.Contains(L"A1", L"f"));
    EXPECT_FALSE(m_entries.Contains(L"12", L"f"));
}

TEST_F(FileStores, ACopyFromTheSameSecondIsNotAppendedTo)
{
    const auto clock = OVERRIDE_IMPORT(_time64, [](auto...) { return 77; });
    m_folder.Write(L"f77_copy.txt", Utf16(L"stale:1\n"));
    EXPECT_TRUE(m_entries.SetEntry(L"A:1", L"f"));
    EXPECT_EQ(m_folder.Read(L"f"), Utf16(L"A:1\n"));
    EXPECT_THAT(m_folder.List(), ElementsAre(L"f"));
}

TEST_F(FileStores, AFileThatSomeoneHoldsOpenIsNotReplaced)
{
    m_folder.Write(L"f", Utf16(L"A:1\n"));
    const UniqueFile held(CreateFileW(m_folder.PathOf(L"f").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(m_entries.SetEntry(L"A:2", L"f"));
    EXPECT_FALSE(m_lines.RemoveLinesContaining(L"A", L"f"));
    EXPECT_EQ(m_folder.Read(L"f"), Utf16(L"A:1\n"));
    EXPECT_THAT(m_folder.List(), ElementsAre(L"f"));
}

TEST_F(FileStores, AnAppendThatIsCutShortIsTakenBack)
{
    m_folder.Write(L"f", Utf16(L"A:1\n"));
    const auto diskFull = OVERRIDE_IMPORT(WriteFile, [](auto real, auto file, auto bytes, DWORD, auto written, auto) {
        return real(file, bytes, 3, written, nullptr);
    });
    m_entries.AddLine(L"B:2", L"f");
    m_lines.AddLine(L"line", L"f");
    EXPECT_EQ(m_folder.Read(L"f"), Utf16(L"A:1\n"));
}

TEST_F(FileStores, NothingGoesThroughALink)
{
    const std::string before = Utf16(L"A:1\n");
    m_folder.Write(L"f", before);
    m_folder.Write(L"f_copy.txt", "target");
    std::wstring_view link;
    const auto links = OVERRIDE_IMPORT(GetFileAttributesW, [&](auto real, const wchar_t* path) {
        return real(path) | (std::wstring_view(path).ends_with(link) ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
    });
    for (const wchar_t* end : {L"\\Quorvex", L"\\f"})
    {
        link = end;
        m_lines.AddLine(L"x", L"f");
        m_entries.AddLine(L"B:2", L"f");
        EXPECT_FALSE(m_lines.Contains(L"A", L"f") || m_lines.RemoveLinesContaining(L"A", L"f"));
        EXPECT_FALSE(m_entries.Contains(L"A", L"f") || m_entries.SetEntry(L"A:2", L"f"));
    }
    link = L"_copy.txt";
    EXPECT_FALSE(m_lines.RemoveLinesContaining(L"A", L"f"));
    EXPECT_EQ(m_folder.Read(L"f"), before);
    EXPECT_EQ(m_folder.Read(L"f_copy.txt"), "target");
}
} // namespace
