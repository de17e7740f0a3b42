/*
 * Returns the K5_VERSION and K5_BUILD_LABEL macro texts as QStrings.
 */
#include "shared/ProgramVersion.h"

QString ProgramVersion()
{
    return QStringLiteral(K5_VERSION);
}

QString ProgramBuildLabel()
{
    return QStringLiteral(K5_BUILD_LABEL);
}
