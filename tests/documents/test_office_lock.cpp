// The mark an office program leaves beside a document it has open: the
// marks LibreOffice writes (as seen from LibreOffice 7.4), and marks that are
// damaged, cut off, empty, huge, arbitrary bytes, or no regular file at all,
// none of which may hang, crash or go unreported.

#include "docx_fixture.h"

#include "documents/office_lock.h"
#include "support/rus.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

class OfficeLock : public TempFolderTest {
protected:
    std::string document() const { return path("С_000128.docx"); }
    std::string mark() const { return path(".~lock.С_000128.docx#"); }

    // What the message says of a mark holding `bytes` (UTF-8).
    std::string said(const std::string& bytes)
    {
        writeFile(mark(), bytes);
        return utf8(docs::openElsewhere(rus(document())));
    }

    // The message for these who/where/since words (none: no parentheses).
    std::string message(const std::string& who) const
    {
        return "Документ «" + document() + "» открыт в другой программе" + (who.empty() ? "" : " (" + who + ")") +
               ": закройте его там и сформируйте документ снова. Если документ нигде не открыт (программа, "
               "открывшая его, завершилась аварийно), удалите метку «" + mark() + "», которую она оставила.";
    }
};

TEST_F(OfficeLock, TheMarkStandsBesideTheDocumentUnderItsName)
{
    EXPECT_EQ(docs::officeLockPath("/home/user/docs/Счета/С_000128.docx"_cp),
              "/home/user/docs/Счета/.~lock.С_000128.docx#"_cp);
    EXPECT_EQ(docs::officeLockPath("out.docx"), ".~lock.out.docx#");
    EXPECT_EQ(docs::openElsewhere(rus(document())), "");
}

TEST_F(OfficeLock, WhoWhereAndSinceAreReadAsFarAsTheMarkTellsThem)
{
    const struct {
        const char* bytes;
        const char* who;
    } cases[] = {
        // as LibreOffice writes it: the profile's user name (here none), the
        // login, the computer, the time, the profile
        {",root,vm,18.12.2026 00:02,file:///tmp/docs_lo/profile;", "пользователь root, компьютер vm, с 18.12.2026 00:02"},
        {"Иван\\, Петров a\\;b\\\\c,root,vm,18.12.2026 00:03,file:///tmp/docs_lo/profile;",
         "пользователь Иван, Петров a;b\\c (root), компьютер vm, с 18.12.2026 00:03"},
        {"", ""},
        {"ivan,", "пользователь ivan"},
        {";", ""},
        {" , , ,;", ""},
        {",root,vm,18.12.20", "пользователь root, компьютер vm"},   // cut off in the time
        {",root,vm,вчера,;", "пользователь root, компьютер vm"},
        {",root,vm,18.12.2026 00:02;junk,more,fields", "пользователь root, компьютер vm, с 18.12.2026 00:02"},
        {"\x01\xff\xfe\n,ro\tot,\xe4\xb8\xad\xe6\x96\x87,01.01.2026 10:00;",
         "пользователь ???? (ro?ot), компьютер ??, с 01.01.2026 10:00"},
        {"\\", ""},
        {"a\\", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(said(c.bytes), message(c.who));
    }
    EXPECT_EQ(said(std::string(300, 'x') + ",,,;"), message("пользователь " + std::string(64, 'x')));
    EXPECT_EQ(said(std::string("a\0b,c,d,;", 9)), message("пользователь a?b (c), компьютер d"));
}

TEST_F(OfficeLock, AMarkLongerThanAnyMarkStandsWithoutBeingRead)
{
    writeFile(mark(), std::string(10000, 'a') + ",root,vm,18.12.2026 00:02,;");
    EXPECT_EQ(utf8(docs::openElsewhere(rus(document()))), message(""));

    // 1 GB that is never read: a sparse file of zeros
    writeFile(mark(), "");
    ASSERT_EQ(truncate(mark().c_str(), off_t{1} << 30), 0);
    EXPECT_EQ(utf8(docs::openElsewhere(rus(document()))), message(""));
}

TEST_F(OfficeLock, ArbitraryBytesGiveTheMessageAndNothingElse)
{
    std::mt19937 random(20261218);
    for (int round = 0; round < 500; ++round) {
        std::string bytes(random() % 600, '\0');
        for (char& byte : bytes) {
            // commas, semicolons and backslashes often, so that fields are made
            const unsigned pick = random() % 16;
            byte = pick == 0 ? ',' : pick == 1 ? ';' : pick == 2 ? '\\' : static_cast<char>(random() % 256);
        }
        writeFile(mark(), bytes);
        const std::string text = docs::openElsewhere(rus(document()));
        ASSERT_THAT(utf8(text), StartsWith("Документ «" + document() + "» открыт в другой программе")) << round;
        for (const char c : text) ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20) << round;
    }
}

TEST_F(OfficeLock, OnlyARegularFileIsAMark)
{
    fs::create_directory(mark());
    EXPECT_EQ(docs::openElsewhere(rus(document())), "");
    fs::remove(mark());

    // a FIFO without a writer is never opened, so never waited for
    ASSERT_EQ(mkfifo(mark().c_str(), 0600), 0);
    EXPECT_EQ(docs::openElsewhere(rus(document())), "");
    fs::remove(mark());

    writeFile(path("elsewhere"), ",root,vm,18.12.2026 00:02,;");
    fs::create_symlink(path("elsewhere"), mark());
    EXPECT_EQ(docs::openElsewhere(rus(document())), "");
    fs::remove(mark());
    fs::create_symlink(path("nowhere"), mark());
    EXPECT_EQ(docs::openElsewhere(rus(document())), "");
}

} // namespace
