/*
 * Tests an id against the ascending help-id table; binary_search needs the table kept sorted.
 */
#include "addressbook/HelpContexts.h"

#include <algorithm>
#include <array>

bool IsHelpContext(int id)
{
    static constexpr std::array<int, 33> ids = {1,  2,  3,  5,  6,  7,  8,  12, 14, 15, 16,
                                                17, 18, 20, 21, 24, 25, 26, 27, 28, 35, 36,
                                                38, 39, 40, 41, 42, 43, 46, 48, 49, 50, 100};
    return std::binary_search(ids.begin(), ids.end(), id);
}
