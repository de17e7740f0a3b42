// k5_make_envelop <Envelop.cfg>
//
// The shipped envelope layouts: the default layout, then the common French
// envelopes C5 (229 x 162), C6 (162 x 114) and DL (220 x 110) with their
// blocks placed automatically. A new data folder starts with these.

#include "ToolSupport.h"

#include "printing/EnveloppeLayouts.h"

int main(int argc, char** argv)
{
    const QStringList args = tools::Arguments(argc, argv);
    if (args.size() != 1) tools::Fail(QStringLiteral("usage: k5_make_envelop <Envelop.cfg>"));

    const std::vector<TDataEnveloppe> layouts = {
        enveloppe::DefaultLayout(),
        enveloppe::AutomaticLayout(QStringLiteral("C5 (229 x 162)"), 229, 162),
        enveloppe::AutomaticLayout(QStringLiteral("C6 (162 x 114)"), 162, 114),
        enveloppe::AutomaticLayout(QStringLiteral("DL (220 x 110)"), 220, 110),
    };
    tools::WriteWholeFile(args[0], tools::RecordImages(layouts));
    return 0;
}
