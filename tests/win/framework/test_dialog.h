#pragma once
// Shared with test_dialog.rc: #define lines only.
#define IDD_TEST_DIALOG 1
#define IDC_TEST_STATIC 100
#define IDC_TEST_EDIT 101
