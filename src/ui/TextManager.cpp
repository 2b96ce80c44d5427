/*
 * Finds the game's texts by id and language in the tables of texttable, and picks, keeps and
 * stores the current language. A GameLanguage value indexes kCatalogues directly, so the enum's
 * numbers, the catalogue order and the stored preference have to agree. GetText asks TextOf for
 * the wanted language, then for English, and passes the result through ToUpper when the id is
 * flagged in kCapitals. Constructing a TextManager or switching its language needs the Engine; the
 * static lookups need only the tables.
 */
#include "ui/TextManager.h"

#include <array>
#include <cctype>
#include <string_view>

#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "texts/TextTable.h"
#include "ui/Utf8.h"

namespace inlay {
namespace {

using texttable::kCatalogues;

// Compares the characters; == on two plain char pointers would compare addresses. It is constexpr
// so that the static_asserts can call it.
constexpr bool SameCode(const char* a, std::string_view b) {
    return std::string_view(a) == b;
}

// The catalogues come in the order of the stored numbers; the build fails if that drifts.
static_assert(texttable::kLanguageCount == kGameLanguageCount);
// The count check alone would miss two swapped catalogues, so each language has a line of its own
// here.
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::English)].code, "en"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::Russian)].code, "ru"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::German)].code, "de"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::French)].code, "fr"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::Spanish)].code, "es"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::BrazilianPortuguese)].code, "pt_BR"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::Italian)].code, "it"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::Polish)].code, "pl"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::Ukrainian)].code, "uk"));
static_assert(SameCode(kCatalogues[static_cast<int>(GameLanguage::Turkish)].code, "tr"));

// `lang` must be one of the enum's values, since it is used as the index unchanged; numbers from
// storage go through FromNumber first.
const texttable::Catalogue& CatalogueOf(GameLanguage lang) {
    return kCatalogues[static_cast<size_t>(lang)];
}

// Ids with a text run from 1 to kLastId; any other gives null, and so does an empty slot in the
// catalogue, which GetText takes as the sign to try English.
const char* TextOf(TextID id, GameLanguage lang) {
    const int index = static_cast<int>(id);
    if (index < 1 || index > texttable::kLastId) return nullptr;
    return CatalogueOf(lang).texts[static_cast<size_t>(index)];
}

// The language part of a locale name or tag, in small letters: "pt" of "pt_BR.UTF-8" and of "PT-br".
std::string PrimaryLanguage(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The capital of a small letter of the game's alphabets; the letter itself otherwise.
char32_t CapitalOf(char32_t c, bool turkish) {
    // Has to come before the a to z range, which would give every i the plain I, in Turkish too.
    if (c == U'i') return turkish ? U'\u0130' : U'I';
    if (c == U'\u0131') return U'I';  // dotless ı
    if (c >= U'a' && c <= U'z') return c - 32;
    // U+00F7 is the division sign, which sits among the letters but has no capital.
    if (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') return c - 32;
    if (c == U'\u00FF') return U'\u0178';
    if (c >= U'\u0100' && c <= U'\u017F') {
        // Pairs of capital and small letter; the pairs from Ĺ to ň and from Ź to ž
        // start on an odd code, the others on an even one.
        const bool oddFirst = (c >= U'\u0139' && c <= U'\u0148') || (c >= U'\u0179' && c <= U'\u017E');
        // Without this line U+0149 and U+017F, odd codes outside the odd-first ranges, would pass
        // for small letters and turn into the letters before them.
        if (c == U'\u0130' || c == U'\u0138' || c == U'\u0149' || c == U'\u017F') return c;
        // For example ł (U+0142) lies in an odd-first range and is even, so it becomes U+0141; ğ
        // (U+011F) lies outside and is odd, so it becomes U+011E.
        const bool small = oddFirst ? (c % 2 == 0) : (c % 2 == 1);
        return small ? c - 1 : c;
    }
    if (c >= U'\u0430' && c <= U'\u044F') return c - 32;
    if (c >= U'\u0450' && c <= U'\u045F') return c - 80;
    if (c >= U'\u0490' && c <= U'\u04BF' && c % 2 == 1) return c - 1;  // Ґ ґ and their kin
    return c;
}

}  // namespace

// The player's order decides, not the game's, because the wanted names are the outer loop. Only
// the language part is compared, so "pt-PT" finds pt_BR, while "C" matches nothing and the search
// goes on.
GameLanguage TextManager::SystemLanguage(const std::vector<std::string>& wanted) {
    for (const std::string& name : wanted) {
        const std::string primary = PrimaryLanguage(name);
        for (GameLanguage lang : Languages()) {
            if (PrimaryLanguage(Code(lang)) == primary) return lang;
        }
    }
    return GameLanguage::English;
}

std::vector<std::string> TextManager::PosixLanguages(const std::function<const char*(const char*)>& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        // The first variable with a value ends the search even if the game lacks its language:
        // LC_ALL=C hides LANG=de_DE.
        if (value && *value) return {value};
    }
    return {};
}

std::vector<GameLanguage> TextManager::Languages() {
    std::vector<GameLanguage> all;
    // Relies on the enum's numbers running from 0 without a gap.
    for (int n = 0; n < kGameLanguageCount; ++n) all.push_back(static_cast<GameLanguage>(n));
    return all;
}

const char* TextManager::Code(GameLanguage lang) {
    return CatalogueOf(lang).code;
}

std::string TextManager::Tag(GameLanguage lang) {
    std::string tag = Code(lang);
    for (char& c : tag) {
        if (c == '_') c = '-';
    }
    return tag;
}

// On false `lang` is left as it was.
bool TextManager::FromNumber(int number, GameLanguage& lang) {
    if (number < 0 || number >= kGameLanguageCount) return false;
    lang = static_cast<GameLanguage>(number);
    return true;
}

// A stored choice always wins; a player who never chose (or whose stored number
// names no language) gets the system's language.
TextManager::TextManager() {
    Engine& e = Engine::Get();
    // HasKey is asked first because the default of 0 would read as a stored choice of English.
    // FromNumber writes the member `lang` itself when it succeeds.
    if (!e.Prefs().HasKey(PrefKeys::kLanguage) ||
        !FromNumber(e.Prefs().GetInt(PrefKeys::kLanguage, 0), lang)) {
        lang = SystemLanguage(e.systemLanguages);
    }
}

void TextManager::SwitchLanguage(GameLanguage newLang) {
    lang = newLang;
    Engine::Get().Prefs().SetInt(PrefKeys::kLanguage, static_cast<int>(newLang));
}

// Looks in one catalogue only, without GetText's step to English.
bool TextManager::HasText(TextID id, GameLanguage in) {
    return TextOf(id, in) != nullptr;
}

const char* TextManager::IdName(TextID id) {
    const int index = static_cast<int>(id);
    // Unlike TextOf, this accepts id 0, which has an entry in kNames.
    return index < 0 || index > texttable::kLastId ? "" : texttable::kNames[static_cast<size_t>(index)];
}

std::string TextManager::GetText(TextID id, GameLanguage in) {
    const char* text = TextOf(id, in);
    if (!text) text = TextOf(id, GameLanguage::English);
    if (!text) return "";
    // A text was found, so the id is within 1 to kLastId and can index the flags.
    if (!texttable::kCapitals[static_cast<size_t>(id)]) return text;
    return ToUpper(text, in);
}

std::string TextManager::ToUpper(const std::string& utf8, GameLanguage in) {
    const bool turkish = in == GameLanguage::Turkish;
    std::u32string out;
    for (char32_t c : DecodeUtf8(utf8)) {
        // Handled here because CapitalOf returns a single code point and ß needs two.
        if (c == U'\u00DF') {
            out += U"SS";
        } else {
            out += CapitalOf(c, turkish);
        }
    }
    return EncodeUtf8(out);
}

}  // namespace inlay
