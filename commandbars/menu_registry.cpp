// Interim service: the record of pop-up menus and their sub-menus, until the command bars are built.
#include "commandbars/menu_registry.h"

#include <vector>

namespace {

struct MenuChild {
    HMENU menu;
    HMENU sub;
};

std::vector<MenuChild>& Children() {
    static std::vector<MenuChild> children;
    return children;
}

}  // namespace

int RegisterSubMenu(HMENU menu, HMENU sub, int, int, int, int) {
    if (!menu || !sub) return 0;
    Children().push_back({menu, sub});
    return 1;
}

HMENU GetMenuSideData(HMENU menu, int slot) {
    if (slot != 0) return nullptr;
    for (const MenuChild& c : Children())
        if (c.menu == menu) return c.sub;
    return nullptr;
}

void ForgetMenuRecords(HMENU menu) {
    auto& children = Children();
    for (size_t i = 0; i < children.size();) {
        if (children[i].menu == menu)
            children.erase(children.begin() + static_cast<long>(i));
        else
            i++;
    }
}
