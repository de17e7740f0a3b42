// k5_make_password <Kestrova.cfg>
//
// The shipped password file: one record, no password set, three tries.

#include "ToolSupport.h"

#include "shared/Records.h"

int main(int argc, char** argv)
{
    const QStringList args = tools::Arguments(argc, argv);
    if (args.size() != 1) tools::Fail(QStringLiteral("usage: k5_make_password <Kestrova.cfg>"));

    TDataPassWord rec;
    rec.Essais = 3;
    rec.Actif = false;
    tools::WriteWholeFile(args[0], tools::RecordImages(std::vector<TDataPassWord>{rec}));
    return 0;
}
