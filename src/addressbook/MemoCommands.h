#pragma once

#include "addressbook/StartUp.h"

// The memo entry and the memo list among the forms that live for the run:
// created after the forms already in CreateRunForms, owned by the main
// window, whose memo commands show them.
void AddMemoHooks(TStartHooks& startHooks);
