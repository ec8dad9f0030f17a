// A test host with one list box core and helpers to fill and read it.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

// An insert template of a tree item: a ListItem keeps its text inline, so
// the template is a block with room for it (the allocator's alignment suits it).
class TreeTemplate {
public:
    TreeTemplate(ListItem* parent, const char* text, uint16_t flags, ListItem* link = nullptr)
        : block_(offsetof(ListItem, text) + std::strlen(text) + 1 + sizeof(ListItem)) {
        item()->parent = parent;
        item()->treeFlags = flags;
        item()->link = link;
        std::memcpy(block_.data() + offsetof(ListItem, text), text, std::strlen(text) + 1);
    }
    ListItem* item() { return reinterpret_cast<ListItem*>(block_.data()); }

private:
    std::vector<unsigned char> block_;
};

// Inserts a tree item under parent (NULL: top level).
inline ListItem* InsertTree(TestControlHost& host, ListBoxCore* list, ListItem* parent, const char* text,
                            uint16_t flags, uint32_t insertFlags = 0, ListItem* link = nullptr) {
    TreeTemplate t(parent, text, flags, link);
    return InsertTreeItem(host.host(), list, host.host()->pool, t.item(), insertFlags);
}

class ListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareControlTests(1);
        host_ = std::make_unique<TestControlHost>(0, 0, 240, 240);
    }
    void TearDown() override {
        host_.reset();
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
    }
    ListBoxCore* Make(uint32_t style, RECT rect = RECT{10, 10, 130, 130}) {
        list_ = AsList(host_->Add(kItemListBox, nullptr, rect, 5, style));
        return list_;
    }
    int Send(uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendToCore(host_->host(), &list_->head, message, wParam, lParam);
    }
    int Add(const char* text) { return Send(LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text)); }
    void AddAll(const std::vector<const char*>& texts) {
        for (const char* t : texts) Add(t);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list_->itemCount; i++) out.emplace_back(list_->items[i]->text);
        return out;
    }
    // WM_COMMAND reports of the list: (notify code, lParam).
    std::vector<std::pair<uint32_t, LPARAM>> Commands() const {
        std::vector<std::pair<uint32_t, LPARAM>> out;
        for (const CoreReport& r : host_->reports())
            if (r.core == &list_->head && r.code == WM_COMMAND) out.emplace_back((r.wParam >> 16) & 0xFFFF, r.lParam);
        return out;
    }
    std::unique_ptr<TestControlHost> host_;
    ListBoxCore* list_ = nullptr;
};
