#pragma once

#include <QImage>

// The pictures of the error dialog, drawn in code: the background with its
// frame (479 x 209, transparent where the dialog's white shows through) and
// the icon above the message (48 x 49).
namespace ErroPictures {

QImage Background();
QImage Icon();

} // namespace ErroPictures
