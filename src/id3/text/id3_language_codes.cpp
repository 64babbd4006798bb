/*
 * Defines the sorted table of language codes and proves its form while compiling. The table is
 * constant data, so the check at the end can walk it entry by entry, and a bad edit stops the
 * build instead of upsetting a search at run time.
 */
#include "id3/text/id3_language_codes.h"

#include <algorithm>

namespace tagvale::id3 {

// The position of an entry carries meaning: "aar" is 0, "abk" 1, "ace" 2. Inserting or removing a
// code shifts the index of all codes behind it, and kLanguageCodeCount in the header must change
// with it. Too many entries do not compile by themselves; with too few, the array is filled up
// with empty views, which the check below rejects.
constexpr std::array<std::string_view, kLanguageCodeCount> kLanguageCodes = {
    "aar", "abk", "ace", "ach", "ada", "afa", "afh", "afr", "aka", "akk", "alb", "ale", "alg",
    "amh", "ang", "apa", "ara", "arc", "arg", "arm", "arn", "arp", "art", "arw", "asm", "ast",
    "ath", "aus", "ava", "ave", "awa", "aym", "aze", "bad", "bai", "bak", "bal", "bam", "ban",
    "baq", "bas", "bat", "bej", "bel", "bem", "ben", "ber", "bho", "bih", "bik", "bin", "bis",
    "bla", "bnt", "bod", "bos", "bra", "bre", "btk", "bua", "bug", "bul", "bur", "cad", "cai",
    "car", "cat", "cau", "ceb", "cel", "ces", "cha", "chb", "che", "chg", "chi", "chk", "chm",
    "chn", "cho", "chp", "chr", "chu", "chv", "chy", "cmc", "cop", "cor", "cos", "cpe", "cpf",
    "cpp", "cre", "crp", "cus", "cym", "cze", "dak", "dan", "dar", "day", "del", "den", "deu",
    "dgr", "din", "div", "doi", "dra", "dua", "dum", "dut", "dyu", "dzo", "efi", "egy", "eka",
    "ell", "elx", "eng", "enm", "epo", "est", "eus", "ewe", "ewo", "fan", "fao", "fas", "fat",
    "fij", "fin", "fiu", "fon", "fra", "fre", "frm", "fro", "fry", "ful", "fur", "gaa", "gay",
    "gba", "gem", "geo", "ger", "gez", "gil", "gla", "gle", "glg", "glv", "gmh", "goh", "gon",
    "gor", "got", "grb", "grc", "gre", "grn", "guj", "gwi", "hai", "hau", "haw", "heb", "her",
    "hil", "him", "hin", "hit", "hmn", "hmo", "hrv", "hun", "hup", "hye", "iba", "ibo", "ice",
    "ido", "iii", "ijo", "iku", "ile", "ilo", "ina", "inc", "ind", "ine", "inh", "ipk", "ira",
    "iro", "isl", "ita", "jav", "jpn", "jpr", "jrb", "kaa", "kab", "kac", "kal", "kam", "kan",
    "kar", "kas", "kat", "kau", "kaw", "kaz", "kbd", "kha", "khi", "khm", "kho", "kik", "kin",
    "kir", "kmb", "kok", "kom", "kon", "kor", "kos", "kpe", "kro", "kru", "kua", "kum", "kur",
    "kut", "lad", "lah", "lam", "lao", "lat", "lav", "lez", "lim", "lin", "lit", "lol", "loz",
    "ltz", "lua", "lub", "lug", "lui", "lun", "luo", "lus", "mac", "mad", "mag", "mah", "mai",
    "mak", "mal", "man", "mao", "map", "mar", "mas", "may", "mdr", "men", "mga", "mic", "min",
    "mis", "mkd", "mkh", "mlg", "mlt", "mnc", "mni", "mno", "moh", "mol", "mon", "mos", "mri",
    "msa", "mul", "mun", "mus", "mwr", "mya", "myn", "nah", "nai", "nap", "nau", "nav", "nbl",
    "nde", "ndo", "nds", "nep", "new", "nia", "nic", "niu", "nld", "nno", "nob", "non", "nor",
    "nso", "nub", "nya", "nym", "nyn", "nyo", "nzi", "oci", "oji", "ori", "orm", "osa", "oss",
    "ota", "oto", "paa", "pag", "pal", "pam", "pan", "pap", "pau", "peo", "per", "phi", "phn",
    "pli", "pol", "pon", "por", "pra", "pro", "pus", "qtz", "que", "raj", "rap", "rar", "roa",
    "roh", "rom", "ron", "rum", "run", "rus", "sad", "sag", "sah", "sai", "sal", "sam", "san",
    "sas", "sat", "scc", "sco", "scr", "sel", "sem", "sga", "sgn", "shn", "sid", "sin", "sio",
    "sit", "sla", "slk", "slo", "slv", "sma", "sme", "smi", "smj", "smn", "smo", "sms", "sna",
    "snd", "snk", "sog", "som", "son", "sot", "spa", "sqi", "srd", "srp", "srr", "ssa", "ssw",
    "suk", "sun", "sus", "sux", "swa", "swe", "syr", "tah", "tai", "tam", "tat", "tel", "tem",
    "ter", "tet", "tgk", "tgl", "tha", "tib", "tig", "tir", "tiv", "tkl", "tli", "tmh", "tog",
    "ton", "tpi", "tsi", "tsn", "tso", "tuk", "tum", "tup", "tur", "tut", "tvl", "twi", "tyv",
    "uga", "uig", "ukr", "umb", "und", "urd", "uzb", "vai", "ven", "vie", "vol", "vot", "wak",
    "wal", "war", "was", "wel", "wen", "wln", "wol", "xho", "yao", "yap", "yid", "yor", "ypk",
    "zap", "zen", "zha", "zho", "znd", "zul", "zun"};

namespace {

// The size test also catches the empty views that a short table leaves at its end. Capitals are
// refused because they sort before lower-case letters and would break the order a bisecting search
// needs.
constexpr bool IsLowerCaseCode(std::string_view code) {
  return code.size() == 3 && std::ranges::all_of(code, [](char c) { return c >= 'a' && c <= 'z'; });
}

// Lookups bisect a list built from this table, and a code's position is its
// index: a missing, malformed or misplaced entry must not compile.
constexpr bool IsSortedListOfCodes() {
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
    if (!IsLowerCaseCode(kLanguageCodes[i])) return false;
    // Equal neighbours fail as well as swapped ones, so a code cannot appear twice: "alb", "alb"
    // is refused just like "ale", "alb". Comparing neighbours is enough, since the order carries
    // over from each pair to the next. The first entry has no predecessor and skips the test.
    if (i > 0 && kLanguageCodes[i - 1] >= kLanguageCodes[i]) return false;
  }
  return true;
}
// Evaluated by the compiler, so the check costs nothing at run time.
static_assert(IsSortedListOfCodes());

}  // namespace

}  // namespace tagvale::id3
