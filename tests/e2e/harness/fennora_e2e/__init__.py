"""End-to-end test harness: drives the real program under wine in Xvfb."""
