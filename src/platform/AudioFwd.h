// The names of the audio types, for headers that only hold or pass clips and
// sources: the mixer's own header is needed only where they are used.
#pragma once

#include <memory>

namespace inlay {

struct AudioClip;
class AudioSource;
class AudioMixer;

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace inlay
