#pragma once
// Run first in the destructor of a window whose children report to it through event filters or
// signals connected with the window as context. The children are deleted only after the window's
// own destructor has run, and a child may still speak as it goes (a focused box sends its
// focus-out, a box its last change): detached, none of that reaches the half-destroyed window.
#include <QObject>

namespace drimo::gui {

inline void DetachChildren(QObject* owner) {
    for (QObject* child : owner->findChildren<QObject*>()) {
        child->removeEventFilter(owner);
        QObject::disconnect(child, nullptr, owner, nullptr);
    }
}

}  // namespace drimo::gui
