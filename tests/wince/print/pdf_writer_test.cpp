#include "wince/print/pdf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/wince/print/print_fixture.h"

namespace {

using wince::print::AppendNumber;
using wince::print::PdfWriter;

TEST(PdfWriter, NumbersHaveAtMostThreeDecimalsAndNoExponent) {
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
        const int pages = writer.reserve(), page = writer.reserve(), contents = writer.reserve();
        const int catalog = writer.reserve();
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
    EXPECT_EQ(info.find("rror"), std::string::npos) << info;

    PdfWriter missing;
    ASSERT_TRUE(missing.open((scratch.dir / "missing.pdf").string()));
    const int catalog = missing.reserve();
    missing.reserve();  // never written
    missing.object(catalog, "<< /Type /Catalog >>");
    EXPECT_FALSE(missing.finish(catalog, 0));

    PdfWriter nowhere;
    EXPECT_FALSE(nowhere.open((scratch.dir / "no-such-folder" / "x.pdf").string()));
}

}  // namespace
