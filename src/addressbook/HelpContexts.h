#pragma once

// Help ids of the main window: the window, its menu bar and its grid open
// topic 100; the tool buttons, actions and pop-up items have their own.
constexpr int kMainHelpContext = 100;

// True exactly for the ids the main window gives out.
bool IsHelpContext(int id);
