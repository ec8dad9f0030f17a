/*
 * Turns the "devices" entries of the registry profile into "name,port" texts and tests the list
 * built from them. EnumPrinterDevices hands one text at a time to a callback, which either
 * collects it in a vector or passes it to AddPrinterListEntry. The fixture points the registry at
 * a file in its own folder, so a test sees just the entries it sets itself.
 */
#include "base/system/printer_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings/registry_profile.h"
#include "tests/support/host_folder.h"
#include "wince/api/registry.h"

namespace {

class PrinterListTest : public ::testing::Test {
protected:
    void SetUp() override { QwkSetRegistryFile(folder.host("registry.reg").c_str()); }
    void TearDown() override { QwkSetRegistryFile(nullptr); }

    std::vector<std::string> Printers() {
        std::vector<std::string> out;
        EnumPrinterDevices(
            [](const char* text, void* user) {
                // A lambda without captures converts to a plain function pointer, so the vector
                // has to travel through the user argument.
                static_cast<std::vector<std::string>*>(user)->push_back(text);
                return 0;
            },
            &out);
        return out;
    }
    HostFolder folder;
};

}  // namespace

TEST_F(PrinterListTest, OneTextPerPortAndLPT1WithoutAValue) {
    // The first field, the driver, is dropped and each later field gives a text of its own, so
    // this value makes two.
    RegProfileSet("devices", "Laser", "pcl,LPT1:,COM2:");
    RegProfileSet("devices", "rendering subsystem", "render,NUL:");
    // A null value yields no text: this name is missing from the expected list.
    RegProfileSet("devices", "Bare", nullptr);
    RegProfileSet("devices", "Ink", "driver,IR:");
    std::vector<std::string> printers = Printers();
    std::vector<std::string> expected = {"Laser,LPT1:", "Laser,COM2:", "rendering subsystem,NUL:", "Ink,IR:"};
    EXPECT_EQ(printers, expected);

    PrinterList list = {};
    EnumPrinterDevices([](const char* t, void* l) { return AddPrinterListEntry(t, static_cast<PrinterList*>(l)); },
                       &list);
    ASSERT_EQ(list.count, 3);  // never the rendering subsystem, whatever its case
    EXPECT_STREQ(PrinterListText(&list, 0), "Laser,LPT1:");
    EXPECT_STREQ(PrinterListText(&list, 1), "Laser,COM2:");
    EXPECT_STREQ(PrinterListText(&list, 2), "Ink,IR:");
    EXPECT_EQ(PrinterListText(&list, 3), nullptr);
    EXPECT_EQ(PrinterListText(&list, -1), nullptr);
    // A text without a comma gives 1 and adds nothing.
    EXPECT_EQ(AddPrinterListEntry("no comma", &list), 1);
    EXPECT_EQ(list.count, 3);
    FreePrinterList(&list);
}

TEST_F(PrinterListTest, ManyPrintersGrowTheNameListAndNoneGiveAnEmptyList) {
    EXPECT_TRUE(Printers().empty());
    for (int i = 0; i < 60; i++) RegProfileSet("devices", ("Printer number " + std::to_string(i)).c_str(), "drv,LPT1:");
    EXPECT_EQ(Printers().size(), 60u);

    char text[] = "Name,PORT:";
    char *name, *port;
    ASSERT_EQ(SplitPrinterText(text, &name, &port), 1);
    EXPECT_STREQ(name, "Name");
    EXPECT_STREQ(port, "PORT:");
    char none[] = "Name";
    EXPECT_EQ(SplitPrinterText(none, &name, &port), 0);
    // Starting from "x" shows that the empty result was really written.
    char def[8] = "x";
    EXPECT_EQ(GetDefaultPrinterName(def, sizeof def), 1);
    EXPECT_STREQ(def, "");
}
