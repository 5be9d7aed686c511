#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace kgl::test {

// A named child of a window; a missing one stops the test at once, naming it.
template <typename T>
T* FindWidget(const QWidget& parent, const char* name) {
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no widget %s", name);
    return widget;
}

}  // namespace kgl::test
