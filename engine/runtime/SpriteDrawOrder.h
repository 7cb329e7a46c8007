#pragma once

namespace sv {

// Makes "topmost under the pointer" follow what the child sees: an object's draw-order key is
// the frontmost (sorting layer, order) among the enabled sprite renderers of the object and
// its active descendants; an object without any keeps the default key, so hierarchy order
// decides. Installed by the Runtime.
void InstallSpriteDrawOrder();

}  // namespace sv
