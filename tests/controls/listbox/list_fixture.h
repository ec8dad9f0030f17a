// A test host with one list box core and helpers to fill and read it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/listbox/list_box_core.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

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
