#pragma once

// The program's icon file as raw bytes among the tray tests' resources.
#define IDR_TEST_ICON_FILE 900
