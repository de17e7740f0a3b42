#pragma once

class TFiche_Repertoire;
struct TRepertoireHooks;

// One password entry of the start-up prompt, centred on the main window,
// with the tries left after this one; its modal result.
int AskPassWord(TFiche_Repertoire& main, int triesLeft);

// The start-up prompt of the program's main window.
void AddPassWordHooks(TRepertoireHooks& hooks);
