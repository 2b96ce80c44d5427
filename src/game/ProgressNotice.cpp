/*
 * Turns the preference store's current trouble into a single line of text on the menu. ShowIfNew
 * asks the store, compares the trouble's serial with the last one told, and spawns the line that
 * Text words from the kind and, for a failed read or write, the cause.
 */
#include "game/ProgressNotice.h"

#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "ui/Text2DBeh.h"

namespace inlay {
namespace {

TextID CauseText(PreferenceTrouble::Cause cause) {
    switch (cause) {
        case PreferenceTrouble::Cause::DiskFull:
            return TextID::CauseDiskFull;
        case PreferenceTrouble::Cause::ReadOnly:
            return TextID::CauseReadOnly;
        case PreferenceTrouble::Cause::NoPermission:
            return TextID::CauseNoPermission;
        case PreferenceTrouble::Cause::NotAFile:
            return TextID::CauseNotAFile;
        case PreferenceTrouble::Cause::Other:
            break;
    }
    // Reached by Other and by a value outside the enum, so the caller has a cause to append either
    // way.
    return TextID::CauseOther;
}

}  // namespace

std::string ProgressNotice::Text(const PreferenceTrouble& trouble) {
    const std::string cause = ": " + Text2DBeh::GetText(CauseText(trouble.cause));
    switch (trouble.kind) {
        case PreferenceTrouble::Kind::NotSaved:
            return Text2DBeh::GetText(TextID::ProgressNotSaved) + cause;
        case PreferenceTrouble::Kind::NotRead:
            return Text2DBeh::GetText(TextID::ProgressNotRead) + cause;
        case PreferenceTrouble::Kind::Damaged:
            return Text2DBeh::GetText(TextID::ProgressDamaged);
        case PreferenceTrouble::Kind::None:
            break;
    }
    return "";
}

void ProgressNotice::ShowIfNew(Scene& scene, const PrefabRef& textBase, std::vector<ObjectRef>& objects) {
    const PreferenceTrouble trouble = Engine::Get().Prefs().Trouble();
    // The serial tells troubles apart, not the kind: a menu built again during the same trouble
    // gets no second line, while a repeat of the same kind under a new serial is told again.
    if (trouble.kind == PreferenceTrouble::Kind::None || trouble.serial == toldSerial_) return;
    toldSerial_ = trouble.serial;
    if (!textBase) return;
    objects.push_back(Text2DBeh::Spawn(textBase, scene, Vec3(0.0f, y, 0.0f), Text(trouble), TextAlign::Center,
                                       scale, color, "InterLevel", 100));
}

}  // namespace inlay
