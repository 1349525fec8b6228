#include "foundation/win32/UniqueHandle.h"
#include "tests/support/TempFolder.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/KeyValueFileStore.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/LineFileStore.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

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

// Lines of 100 bytes, numbered from `first` up to `end`, so that one can tell which were kept.
std::string NumberedLines(int first, int end)
{
    std::string lines;
    for (int number = first; number < end; ++number)
    {
        std::string line = std::to_string(number);
        line.resize(98, '.');
        lines += line + "\r\n";
    }
    return lines;
}

TEST_F(FileStores, ALineThatDoesNotFitMakesTheOldestGoUntilHalfIsLeft)
{
    static_assert(CLineFileStore::kFileLimit == 1048576);
    const std::string full = NumberedLines(0, 10485), fitting = std::string(74, 'z') + "\r\n";
    m_folder.Write(L"f", full);
    m_lines.AddLine(std::wstring(74, L'z'), L"f");
    ASSERT_EQ(m_folder.Read(L"f"), full + fitting);

    // 5,242 lines and the last one fill 524,276 bytes of the 524,288 that half the limit gives.
    m_lines.AddLine(L"next", L"f");
    EXPECT_EQ(m_folder.Read(L"f"), NumberedLines(10485 - 5242, 10485) + fitting + "next\r\n");

    // As an older version could leave it: far too large, and its last line unfinished.
    m_folder.Write(L"f", NumberedLines(0, 30000) + "unfinished");
    m_lines.AddLine(L"new", L"f");
    const std::string trimmed = NumberedLines(30000 - 5242, 30000) + "unfinished\r\nnew\r\n";
    EXPECT_EQ(m_folder.Read(L"f"), trimmed);

    m_lines.AddLine(std::wstring(CLineFileStore::kFileLimit, L'x'), L"f");
    EXPECT_EQ(m_folder.Read(L"f"), trimmed);
    EXPECT_THAT(m_folder.List(), ElementsAre(L"f"));
}

TEST_F(FileStores, ATrimmingThatFailsAddsNothing)
{
    const std::string full = NumberedLines(0, 10485);
    m_folder.Write(L"f", full);
    const std::function<DevHost::ImportOverride()> faults[] = {
        [] { return OVERRIDE_IMPORT(MoveFileExW, [](auto...) { return FALSE; }); },
        [] { return OVERRIDE_IMPORT(FlushFileBuffers, [](auto...) { return FALSE; }); },
        // The first read is that of the last character.
        [] {
            return OVERRIDE_IMPORT(ReadFile, [calls = 0](auto real, auto... args) mutable {
                return ++calls == 2 ? FALSE : real(args...);
            });
        },
    };
    for (const auto& inject : faults)
    {
        const auto fault = inject();
        m_lines.AddLine(std::wstring(100, L'n'), L"f");
        EXPECT_EQ(m_folder.Read(L"f"), full);
        EXPECT_THAT(m_folder.List(), ElementsAre(L"f"));
    }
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
