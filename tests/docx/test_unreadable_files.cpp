// Files the engine must not read as templates or pictures: a FIFO (opening
// it must not wait for a writer), a file larger than the engine's limit for
// its kind (refused before a byte is read; the test's files are sparse), a
// folder, and a file whose reading fails (/proc/self/mem at its start, which
// is no mapped memory). Each is refused at once with a clear message.

#include "word_test.h"

#include "docx/opc_package.h"
#include "docx/picture_format.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The process's peak resident memory so far, in bytes.
std::uint64_t peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

class UnreadableFiles : public WordTest {
protected:
    // Each kind of file, its name ending in `extension`, `limit` the
    // engine's limit for what it is, and the message that refuses it.
    std::vector<std::pair<std::string, std::string>> refusals(const std::string& extension, std::uint64_t limit)
    {
        const std::string fifo = path("fifo" + extension);
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string large = path("large" + extension);
        writeFile(large, "");
        std::filesystem::resize_file(large, limit + 1);
        const std::string folder = path("folder" + extension);
        std::filesystem::create_directory(folder);
        const std::string mem = "/proc/self/mem";
        return {
            {fifo, "Файл «" + fifo + "» не прочитан: это не обычный файл, а канал, устройство или сокет."},
            {large, "Файл «" + large + "» не прочитан: он больше " + std::to_string(limit >> 20) + " МБ."},
            {folder, "Не удалось открыть файл «" + folder + "»: это папка, а не файл."},
            {mem, "Не удалось прочитать файл «" + mem + "»: ошибка ввода-вывода."},
        };
    }
};

TEST_F(UnreadableFiles, AsTemplatesTheyAreRefusedWithAMessage)
{
    const std::uint64_t before = peakMemory();
    for (const auto& [file, refusal] : refusals(".docx", OpcPackage::kMaxArchiveSize)) {
        SCOPED_TRACE(file);
        TWordApplicationRef application = CreateWordApplication();
        TWordDocumentRef document;
        bool failed = false;
        std::string message;
        WordCreateFromTemplate(application, file, outputPath(), failed, message, document);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(document);
        EXPECT_EQ(utf8(message), refusal);
    }
    EXPECT_FALSE(std::filesystem::exists(outputPath()));
    // the file above the limit was refused by its size, not read
    EXPECT_LT(peakMemory() - before, OpcPackage::kMaxArchiveSize / 2);
}

TEST_F(UnreadableFiles, AsPicturesTheyAreRefusedWithAMessageAndTheFrameStays)
{
    startWithBody(floatingFrameParagraph());
    for (const auto& [file, refusal] : refusals(".png", docs::kMaxPictureSize)) {
        SCOPED_TRACE(file);
        bool failed = false;
        std::string message;
        EXPECT_FALSE(WordReplaceShapeWithPicture(doc, 1, file, failed, message));
        EXPECT_TRUE(failed);
        EXPECT_EQ(utf8(message), refusal);
    }
    EXPECT_EQ(finish(), "P:<SHAPE>\n");
}

} // namespace
