/*
 * Sets a wait cursor override for a scope and removes it at the end, only when a window system's
 * application exists.
 */
#include "shared/gui/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

THourglass::THourglass()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_set = true;
    }
}

THourglass::~THourglass()
{
    if (m_set && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}
