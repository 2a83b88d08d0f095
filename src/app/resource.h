#pragma once
// Resource numbers, shared with the resource script: #define lines only.

#define IDD_FENNORA_DIALOG 102
#define IDD_PERSON 103 // add or edit one person
#define IDD_IMPORT 104 // the contacts of a file before they are imported

#define IDR_MAINFRAME 128   // program icon
#define IDI_MAN 129         // list image of a man
#define IDI_WOMAN 130       // list image of a woman
#define IDI_POPUP_CLOSE 133 // 16 x 16 cross of a reminder popup
#define IDI_POPUP_WOMAN 134 // 32 x 32 woman of a reminder popup
#define IDI_POPUP_MAN 135   // 32 x 32 man of a reminder popup

#define IDR_TRAY_MENU 129 // also the tray icon's id
#define IDR_LIST_MENU 131 // the list's context menu

#define IDC_HAND_CURSOR 132

#define IDS_WEB_PAGE 131 // the product's web page
#define IDS_NOTICE 132   // one line naming the maker

#define IDC_LIST 1000
#define IDC_LINK 1001
#define IDC_SHORT_DATES 1002
#define IDC_NOTIFY_DAYS 1003
#define IDC_REMIND_LABEL 1004
#define IDC_DAYS_LABEL 1005

// The person dialog; its labels need no id.
#ifndef IDC_STATIC
#define IDC_STATIC -1
#endif
#define IDC_PERSON_NAME 1010
#define IDC_PERSON_DAY 1011
#define IDC_PERSON_MONTH 1012
#define IDC_PERSON_YEAR 1013
#define IDC_PERSON_MAN 1014
#define IDC_PERSON_WOMAN 1015
#define IDC_PERSON_EMAIL 1016
#define IDC_PERSON_YEAR_NOTE 1017

// The import preview.
#define IDC_IMPORT_LIST 1020
#define IDC_IMPORT_LEFT_OUT 1021
#define IDC_IMPORT_STATE 1022
#define IDC_IMPORT_MAN 1023
#define IDC_IMPORT_WOMAN 1024
#define IDC_IMPORT_ALL_MEN 1025
#define IDC_IMPORT_ALL_WOMEN 1026

#define ID_TRAY_OPEN 32771
#define ID_TRAY_RESTORE 32774
#define ID_TRAY_START_WITH_WINDOWS 32775

// The list's context menu.
#define ID_PERSON_ADD 32780
#define ID_PERSON_EDIT 32781
#define ID_PERSON_DELETE 32782
#define ID_PERSON_MAIL 32783
#define ID_OPEN_DATA_FILE 32784
#define ID_IMPORT_CONTACTS 32785
#define ID_EXPORT_CALENDAR 32786
