#pragma once
// Resource numbers, shared with the resource script: #define lines only.

#define IDD_FENNORA_DIALOG 102

#define IDR_MAINFRAME 128   // program icon
#define IDI_MAN 129         // list image of a man
#define IDI_WOMAN 130       // list image of a woman
#define IDI_POPUP_CLOSE 133 // 16 x 16 cross of a reminder popup
#define IDI_POPUP_WOMAN 134 // 32 x 32 woman of a reminder popup
#define IDI_POPUP_MAN 135   // 32 x 32 man of a reminder popup

#define IDR_TRAY_MENU 129 // also the tray icon's id

#define IDC_HAND_CURSOR 132

#define IDS_WEB_PAGE 131 // the product's web page
#define IDS_NOTICE 132   // one line naming the maker

#define IDC_LIST 1000
#define IDC_LINK 1001
#define IDC_SHORT_DATES 1002
#define IDC_NOTIFY_DAYS 1003
#define IDC_REMIND_LABEL 1004
#define IDC_DAYS_LABEL 1005

#define ID_TRAY_OPEN 32771
#define ID_TRAY_RESTORE 32774
#define ID_TRAY_START_WITH_WINDOWS 32775
