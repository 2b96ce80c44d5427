// A clip of the art generator's pack as the game holds it, for tests that mix the real sounds.
#pragma once

#include <memory>
#include <string>

#include "artgen/audio.h"
#include "platform/Audio.h"

namespace inlay::testing {

inline AudioClipPtr FromPack(const artgen::Clip& clip, const std::string& name) {
    auto out = std::make_shared<AudioClip>();
    out->name = name;
    out->sampleRate = clip.sampleRate;
    out->channels = clip.channels;
    out->samples = clip.samples;
    return out;
}

}  // namespace inlay::testing
