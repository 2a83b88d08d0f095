int unused_window_test;
