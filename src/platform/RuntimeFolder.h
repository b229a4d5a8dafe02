#pragma once

#include <QString>

namespace platform {

// The folder of this user's single-instance locks and window-message sockets:
// one that only this user (and root) can create anything in, so that no
// other user of the machine can take a lock or a bus name first. The first
// of these that is, or can be made, a folder of this user's with no access
// for anyone else:
//   $XDG_RUNTIME_DIR/veltracom, when that folder is this user's;
//   ~/.veltracom, when the home folder is this user's;
//   <temporary folder>/veltracom-<uid> (which another user could create
//   first: then it is refused, never used).
// Made at first use (mode 0700). Empty when none can be had, with the
// reason in `erro`.
QString runtimeFolder(QString* erro = nullptr);

}  // namespace platform
