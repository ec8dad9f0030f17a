// Messages between a control host and its cores, and the reports the cores
// send back, by kind: CTL_ for all cores, then each kind's own numbers.
#pragma once
#include <cstdint>

// Shared by all cores.
constexpr uint32_t CTL_KEYDOWN = 1125;  // lParam: the modified key in the high 16 bits
constexpr uint32_t CTL_SETFONT = 1133;
constexpr uint32_t CTL_DISABLEDPRESS = 1134;
constexpr uint32_t CTL_OWNERDRAW = 1142;
constexpr uint32_t CTL_MEASUREITEM = 1143;
constexpr uint32_t CTL_GETREGION = 1160;
constexpr uint32_t CTL_FOCUSREQUEST = 1275;
constexpr uint32_t CTL_SIZEREQUEST = 1276;
constexpr uint32_t CTL_UNHANDLEDKEY = 1277;
constexpr uint32_t CTL_UNHANDLEDCHAR = 1278;
constexpr uint32_t CTL_MOVE = 1279;
constexpr uint32_t CTL_KEYFIRST = 1286;  // a list asks its host before it acts on a key
constexpr uint32_t CTL_NOTIFY = 1323;

// Buttons.
constexpr uint32_t BTM_GETCHECK = 1270;
constexpr uint32_t BTM_SETCHECK = 1271;
constexpr uint32_t BTM_SETDEFAULT = 1272;
constexpr uint32_t BTM_SETIMAGE = 1273;
constexpr uint32_t BTM_SETIMAGESIZE = 1274;

// Statics.
constexpr uint32_t kStaticSetIcon = 1265;
constexpr uint32_t kStaticSetColour = 1266;
constexpr uint32_t kStaticSetPath = 1306;

// Scroll bars.
constexpr uint32_t SBM_SETRANGE = 1267;
constexpr uint32_t SBM_SETVALUE = 1268;
constexpr uint32_t SBM_SETPROPORTION = 1269;
constexpr uint32_t SBN_ACTIVECHANGED = 1280;

// Edit fields.
constexpr uint32_t EDM_SETCOLOUR = 1161;
constexpr uint32_t EDM_SETSEL = 1162;
constexpr uint32_t EDM_LIMITTEXT = 1163;
constexpr uint32_t EDM_CANUNDO = 1164;
constexpr uint32_t EDM_SETKEYFILTER = 1165;
constexpr uint32_t EDM_EMPTYUNDO = 1166;
constexpr uint32_t EDM_GETLINE = 1167;
constexpr uint32_t EDM_GETLINECOUNT = 1168;
constexpr uint32_t EDM_GETMODIFY = 1169;
constexpr uint32_t EDM_GETRECT = 1170;
constexpr uint32_t EDM_GETSEL = 1171;
constexpr uint32_t EDM_LINEFROMCHAR = 1172;
constexpr uint32_t EDM_LINEINDEX = 1173;
constexpr uint32_t EDM_REPLACESEL = 1177;
constexpr uint32_t EDM_SETMODIFY = 1178;
constexpr uint32_t EDM_UNDO = 1179;
constexpr uint32_t EDM_NOTIFYCHANGE = 1180;

// Notification codes in the high half of a WM_COMMAND report's wParam.
constexpr uint32_t kNotifyFocusGained = 0;
constexpr uint32_t kNotifyFocusLost = 1;
constexpr uint32_t kNotifyClicked = 2;
