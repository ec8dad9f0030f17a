/*
 * Tests the layer that puts numbers, objects and compressed streams into a PDF file. A writer is
 * opened on a path, hands out object numbers through reserve, takes their contents in any order,
 * and finish reports whether each number was written exactly once. The results are read back from
 * disk, by pdfinfo or by finding and inflating each stream, after the writer has gone out of
 * scope.
 */
#include "wince/print/pdf_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/wince/print/print_fixture.h"

namespace {

using wince::print::AppendNumber;
using wince::print::PdfWriter;

TEST(PdfWriter, NumbersHaveAtMostThreeDecimalsAndNoExponent) {
    // Values are rounded and not cut off: 1.0005 gives 1.001 and -1234.5678 gives -1234.568.
    // Trailing zeros go, and -0.0004 rounds to a plain 0 without a sign. NAN becomes 0, since PDF
    // has no way to write it.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},          {12, "12"},         {-7, "-7"},     {0.24, "0.24"},   {-0.24, "-0.24"},
        {774.0, "774"},    {1.0005, "1.001"},  {-0.0004, "0"}, {-0.5, "-0.5"},   {1e-9, "0"},
        {1e7, "10000000"}, {0.1 + 0.2, "0.3"}, {NAN, "0"},     {2.125, "2.125"}, {-1234.5678, "-1234.568"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendNumber(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(PdfWriter, ObjectsAreFoundThroughTheTableAndUnwrittenOnesFail) {
    print_fixture::Scratch scratch;
    const std::string path = (scratch.dir / "objects.pdf").string();
    {
        PdfWriter writer;
        ASSERT_TRUE(writer.open(path));
        // The declarators run from left to right, so pages is 1, page 2 and contents 3. The
        // references written out below, such as 1 0 R, rely on this order.
        const int pages = writer.reserve(), page = writer.reserve(), contents = writer.reserve();
        const int catalog = writer.reserve();
        // Number 3 is written first and number 1 third, so a reader finds the objects only if the
        // table goes by number and not by place in the file.
        writer.stream(contents, "", "BT /F1 1 Tf ET\n");
        writer.object(page, "<< /Type /Page /Parent 1 0 R /MediaBox [0 0 200 100] /Contents 3 0 R >>");
        writer.object(pages, "<< /Type /Pages /Kids [2 0 R] /Count 1 >>");
        writer.object(catalog, "<< /Type /Catalog /Pages 1 0 R >>");
        EXPECT_EQ(pages, 1);
        EXPECT_TRUE(writer.finish(catalog, 0));
    }
    const std::string info = print_fixture::run("pdfinfo '" + path + "' 2>&1");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    // Matches both Error and error; the command above merges the error output into info.
    EXPECT_EQ(info.find("rror"), std::string::npos) << info;

    PdfWriter missing;
    ASSERT_TRUE(missing.open((scratch.dir / "missing.pdf").string()));
    const int catalog = missing.reserve();
    missing.reserve();  // never written
    missing.object(catalog, "<< /Type /Catalog >>");
    // Number 2 was handed out but has no object, so the table could not point anywhere for it.
    EXPECT_FALSE(missing.finish(catalog, 0));

    PdfWriter twice;
    ASSERT_TRUE(twice.open((scratch.dir / "twice.pdf").string()));
    const int only = twice.reserve();
    twice.object(only, "<< /Type /Catalog >>");
    twice.object(only, "<< /Type /Catalog >>");
    // Two objects under one number must fail as well, even though none is missing.
    EXPECT_FALSE(twice.finish(only, 0));

    PdfWriter nowhere;
    // The folder does not exist, so the failure shows in open already.
    EXPECT_FALSE(nowhere.open((scratch.dir / "no-such-folder" / "x.pdf").string()));
}

TEST(PdfWriter, StreamsOfGrowingAndShrinkingSizeInflateToTheirData) {
    // One compressor and one buffer serve every stream: a large stream after
    // a small one, and a small one after it, must each come out whole.
    std::mt19937 random(5);
    // The generator above has a fixed seed, so each run tests the same bytes.
    std::vector<std::string> streams;
    for (size_t size : {12u, 70000u, 30u, 400000u, 0u, 5000u}) {
        std::string data;
        // About one byte in seven is random and the others cycle from a to m, so the data shrinks
        // but not to almost nothing.
        for (size_t i = 0; i < size; ++i) data += static_cast<char>(random() % 7 == 0 ? random() : 'a' + i % 13);
        streams.push_back(data);
    }
    print_fixture::Scratch scratch;
    const std::string path = (scratch.dir / "streams.pdf").string();
    {
        PdfWriter writer;
        ASSERT_TRUE(writer.open(path));
        for (const std::string& data : streams) writer.stream(writer.reserve(), "", data);
        EXPECT_TRUE(writer.ok());
    }
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    for (const std::string& data : streams) {
        // Searching from at, behind the previous stream, keeps compressed bytes that happen to
        // spell a keyword from being taken for one.
        const size_t length = file.find("/Length ", at), start = file.find("stream\n", length);
        ASSERT_NE(start, std::string::npos);
        const size_t packed = std::stoul(file.substr(length + 8));
        // The spare byte gives the empty stream a buffer and lets data that is one byte too long
        // show up as a difference. uncompress sets size to the length it really wrote.
        std::string out(data.size() + 1, '\0');
        uLongf size = out.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(file.data() + start + 7), packed),
                  Z_OK);
        out.resize(size);
        EXPECT_EQ(out, data) << data.size() << " bytes";
        at = start + 7 + packed;
    }
}

}  // namespace
