#pragma once
// Shared with the resource scripts: #define lines only.

#define ID_APP_EXIT 57665 // ends the program
