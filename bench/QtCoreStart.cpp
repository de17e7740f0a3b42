// k5_qtcore_start: loads Qt Core and ends. Its time is the start that every
// program linked to Qt Core pays before its own first line runs: the dynamic
// loader and the kernel mapping Qt Core and the libraries it needs.

#include <QtGlobal>

int main()
{
    // One call into Qt Core keeps the library linked.
    return qVersion() != nullptr ? 0 : 1;
}
