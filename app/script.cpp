/*
 * Turns the text of a scenario into a list of typed commands, or into the number of the first bad
 * line and the reason. ParseScript cuts the text into lines, SplitWords cuts a line into words,
 * ParseCommand finds the row of Table() that the words fit, and ReadArg reads each argument as the
 * kind that row asks for. Errors travel back up as text, where an empty string means success. The
 * table is the one description of the language: RoleOf, IsSetting and IsCheck answer from the same
 * rows. Nothing is run here.
 */
#include "app/script.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/input.h"
#include "engine/number_text.h"

namespace app {

namespace {

// What an argument word must look like; ReadArg has a case for each. Narrower kinds build on wider
// ones: Frames must first pass as Count, and Count as Int.
enum class Kind {
  Name,     // any word
  Int,      // an integer that fits an int
  Count,    // an integer >= 0 that fits an int
  Frames,   // an integer 0 .. kMaxFrames
  Seconds,  // a number 0 .. kMaxFrames / 60
  Number,   // any finite number
  Tol,      // a number >= 0
  Bool,     // true / false
  Net,      // online / offline
  Outcome,  // what rewarded videos get
  Axis,     // a number -1 .. 1
  Mode,     // live / scripted
  PrefValue,
  FileName,  // a plain file name: no folder part, nothing hidden, no control characters
  Finger,    // a finger's number, 0 .. kFingers - 1
  Touch,     // down / move / up
};

// One form of a command. Rows with the same `first` are told apart by `second`. Arguments are
// matched to `kinds` by position, so optional ones can only stand at the end, and `required` may
// not exceed the size of `kinds`.
struct Syntax {
  const char* first;
  const char* second;  // the sub-command word, or nullptr
  Op op;
  // What the command does: acts on the game, sets up the device, or checks (a check changes
  // nothing, so only checks may follow a quit). Written here, never read off the enum's order.
  Role role;
  int required;  // arguments that must be given; the rest of `kinds` are optional
  std::vector<Kind> kinds;
  const char* usage;
};

// Built on the first call and not changed afterwards, so a pointer to a row stays valid.
// ParseCommand takes the first row that fits: a row without a second word would hide later rows
// with the same first word.
const std::vector<Syntax>& Table() {
  using K = Kind;
  using R = Role;
  // `expect fill`, for example, requires 2 of its 3 kinds: a name and a value must be there, a
  // tolerance may follow.
  static const std::vector<Syntax> table = {
      {"frame", nullptr, Op::Frame, R::Act, 0, {K::Frames}, "frame [N]"},
      {"wait", nullptr, Op::Wait, R::Act, 1, {K::Seconds}, "wait S"},
      {"tap", nullptr, Op::Tap, R::Act, 1, {K::Name}, "tap NAME"},
      {"call", nullptr, Op::Call, R::Act, 1, {K::Name, K::Int}, "call Class.Operation [INT]"},
      {"key", nullptr, Op::Key, R::Act, 1, {K::Name}, "key NAME"},
      {"hold", nullptr, Op::Hold, R::Act, 1, {K::Name}, "hold NAME"},
      {"release", nullptr, Op::Release, R::Act, 1, {K::Name}, "release NAME"},
      {"pointer", "down", Op::PointerDown, R::Act, 2, {K::Number, K::Number}, "pointer down X Y"},
      {"pointer", "move", Op::PointerMove, R::Act, 2, {K::Number, K::Number}, "pointer move X Y"},
      {"pointer", "up", Op::PointerUp, R::Act, 0, {}, "pointer up"},
      {"finger",
       nullptr,
       Op::Finger,
       R::Act,
       2,
       {K::Finger, K::Touch, K::Number, K::Number},
       "finger N down X Y | finger N move X Y | finger N up"},
      {"click", nullptr, Op::Click, R::Act, 2, {K::Number, K::Number}, "click X Y"},
      {"event", nullptr, Op::Event, R::Act, 1, {K::Name, K::Name}, "event NAME [ARG]"},
      {"quit", nullptr, Op::Quit, R::Act, 0, {}, "quit"},
      {"move", nullptr, Op::Move, R::Act, 2, {K::Axis, K::Axis}, "move X Y"},
      {"screenshot", nullptr, Op::Screenshot, R::Act, 1, {K::FileName}, "screenshot NAME"},
      {"pref", nullptr, Op::Pref, R::Setting, 2, {K::Name, K::PrefValue}, "pref KEY VALUE"},
      {"net", nullptr, Op::Net, R::Setting, 1, {K::Net}, "net online|offline"},
      {"ads", nullptr, Op::Ads, R::Setting, 1, {K::Outcome}, "ads reward|unavailable|fail|close"},
      {"world", nullptr, Op::World, R::Setting, 1, {K::Mode}, "world live|scripted"},
      {"mark", nullptr, Op::Mark, R::Check, 0, {}, "mark"},
      {"expect", "scene", Op::ExpectScene, R::Check, 1, {K::Name}, "expect scene NAME"},
      {"expect", "active", Op::ExpectActive, R::Check, 1, {K::Name}, "expect active NAME"},
      {"expect", "inactive", Op::ExpectInactive, R::Check, 1, {K::Name}, "expect inactive NAME"},
      {"expect", "exists", Op::ExpectExists, R::Check, 1, {K::Name}, "expect exists NAME"},
      {"expect", "missing", Op::ExpectMissing, R::Check, 1, {K::Name}, "expect missing NAME"},
      {"expect", "count", Op::ExpectCount, R::Check, 2, {K::Name, K::Count}, "expect count NAME N"},
      {"expect", "pref", Op::ExpectPref, R::Check, 2, {K::Name, K::Name}, "expect pref KEY VALUE"},
      {"expect", "timescale", Op::ExpectTimescale, R::Check, 1, {K::Number}, "expect timescale V"},
      {"expect", "paused", Op::ExpectPaused, R::Check, 1, {K::Bool}, "expect paused true|false"},
      {"expect",
       "text",
       Op::ExpectText,
       R::Check,
       2,
       {K::Name, K::Name},
       "expect text NAME \"TEXT\""},
      {"expect",
       "fill",
       Op::ExpectFill,
       R::Check,
       2,
       {K::Name, K::Number, K::Tol},
       "expect fill NAME V [TOL]"},
      {"expect",
       "sprite",
       Op::ExpectSprite,
       R::Check,
       2,
       {K::Name, K::Name},
       "expect sprite NAME SPRITE"},
      {"expect",
       "volume",
       Op::ExpectVolume,
       R::Check,
       2,
       {K::Name, K::Number},
       "expect volume NAME V"},
      {"expect", "playing", Op::ExpectPlaying, R::Check, 1, {K::Name}, "expect playing NAME"},
      {"expect", "silent", Op::ExpectSilent, R::Check, 1, {K::Name}, "expect silent NAME"},
      {"expect",
       "muted",
       Op::ExpectMuted,
       R::Check,
       2,
       {K::Name, K::Bool},
       "expect muted NAME true|false"},
      {"expect", "clip", Op::ExpectClip, R::Check, 2, {K::Name, K::Name}, "expect clip NAME CLIP"},
      {"expect",
       "state",
       Op::ExpectState,
       R::Check,
       2,
       {K::Name, K::Name},
       "expect state FIELD VALUE"},
      {"expect", "health", Op::ExpectHealth, R::Check, 1, {K::Number}, "expect health V"},
      {"expect",
       "interactable",
       Op::ExpectInteractable,
       R::Check,
       2,
       {K::Name, K::Bool},
       "expect interactable NAME true|false"},
      {"expect",
       "scale",
       Op::ExpectScale,
       R::Check,
       4,
       {K::Name, K::Number, K::Number, K::Number},
       "expect scale NAME X Y Z"},
      {"expect",
       "position",
       Op::ExpectPosition,
       R::Check,
       4,
       {K::Name, K::Number, K::Number, K::Number},
       "expect position NAME X Y Z"},
      {"expect",
       "rotation",
       Op::ExpectRotation,
       R::Check,
       4,
       {K::Name, K::Number, K::Number, K::Number},
       "expect rotation NAME X Y Z"},
      {"expect",
       "alpha",
       Op::ExpectAlpha,
       R::Check,
       2,
       {K::Name, K::Number, K::Tol},
       "expect alpha NAME V [TOL]"},
      {"expect",
       "blocking",
       Op::ExpectBlocking,
       R::Check,
       2,
       {K::Name, K::Bool},
       "expect blocking NAME true|false"},
      {"expect",
       "scrollbar",
       Op::ExpectScrollbar,
       R::Check,
       2,
       {K::Name, K::Number, K::Tol},
       "expect scrollbar NAME V [TOL]"},
      {"expect", "trace", Op::ExpectTrace, R::Check, 1, {K::Name}, "expect trace \"TEXT\""},
      {"expect",
       "trace-line",
       Op::ExpectTraceLine,
       R::Check,
       1,
       {K::Name},
       "expect trace-line \"TEXT\""},
      {"expect", "no-trace", Op::ExpectNoTrace, R::Check, 1, {K::Name}, "expect no-trace \"TEXT\""},
      {"expect",
       "hit",
       Op::ExpectHit,
       R::Check,
       3,
       {K::Number, K::Number, K::Name},
       "expect hit X Y NAME|nothing"},
      {"expect",
       "near",
       Op::ExpectNear,
       R::Check,
       3,
       {K::Name, K::Name, K::Tol},
       "expect near NAME NAME M"},
      {"expect",
       "far",
       Op::ExpectFar,
       R::Check,
       3,
       {K::Name, K::Name, K::Tol},
       "expect far NAME NAME M"},
  };
  return table;
}

// A word with its quotes already taken off: `"Play"` and `Play` look the same from here on, and
// `""` is a word with empty text.
struct Word {
  std::string text;
};

// Splits one line into words; false with `why` set for a line that cannot be split.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& why) {
  // `i` stands on the first byte not yet used. The line `tap "Play Button" # go` gives two words,
  // tap and Play Button.
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // ParseScript cuts at '\n' only, so a file with Windows line ends leaves a '\r' on each line.
    // Counting it as a blank keeps it out of the words.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Word w;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        w.text += q;
      }
      if (!closed) {
        why = "a quoted word is not closed";
        return false;
      }
      // Without this, `"a"b` would pass as the two words a and b. A '#' right after the closing
      // quote is refused too.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        why = "a closing quote must be followed by a space";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') {
          why = "a double quote inside a word (quote the whole word)";
          return false;
        }
        // Leaves `i` on the '#', so the outer loop meets it and ends the line: `tap Play#x` reads
        // as tap and Play.
        if (line[i] == '#') break;
        w.text += line[i++];
      }
    }
    words.push_back(std::move(w));
  }
  return true;
}

// Decimal numbers only: "3", "0.5", "-1"; no exponents, no infinities.
std::optional<double> ReadNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = engine::ReadDecimal(s.data(), s.data() + s.size(), v, true);
  // The end check refuses a word that is a number only at its start, such as "3x".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Whole words only: "3.0" stops at the dot and is no integer. A value too big for long long gives
// nullopt as well, which the Int case of ReadArg has to tell apart from a word that is not a
// number.
std::optional<long long> ReadInteger(const std::string& s) {
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Reads `w` as `kind` into `arg`; returns why it cannot be, or an empty string.
std::string ReadArg(Kind kind, const Word& w, const std::string& key, Arg& arg) {
  // The text and both number readings are filled in whatever the kind, so a Name argument "3" also
  // carries the integer 3. The two flags are only ever set, not cleared, so `arg` must come in
  // fresh; the nested calls below read the same word again and get the same values.
  arg.text = w.text;
  if (auto n = ReadNumber(w.text)) {
    arg.isNumber = true;
    arg.number = *n;
  }
  if (auto i = ReadInteger(w.text)) {
    arg.isInteger = true;
    arg.integer = *i;
  }
  const std::string shown = "\"" + w.text + "\"";
  constexpr long long kIntMin = std::numeric_limits<int>::min();
  constexpr long long kIntMax = std::numeric_limits<int>::max();
  switch (kind) {
    case Kind::Name:
      return {};
    case Kind::PrefValue:
      // "Volume" is the one preference stored as a float.
      if (key == "Volume") return ReadArg(Kind::Number, w, key, arg);
      if (arg.isNumber && !arg.isInteger) return "\"" + key + "\" holds an integer, not " + shown;
      return ReadArg(Kind::Int, w, key, arg);
    case Kind::Int:
      if (!arg.isInteger) {
        // A word made of digits that still did not read as an integer was too long for long long:
        // 99999999999999999999 is reported as out of range, abc as not an integer.
        bool digits =
            !w.text.empty() && w.text != "-" &&
            w.text.find_first_not_of("0123456789", w.text[0] == '-' ? 1 : 0) == std::string::npos;
        return shown + (digits ? " is out of range" : " is not an integer");
      }
      // Catches what fits long long but not int, such as 3000000000.
      if (arg.integer < kIntMin || arg.integer > kIntMax) return shown + " is out of range";
      return {};
    case Kind::Count:
      if (std::string why = ReadArg(Kind::Int, w, key, arg); !why.empty()) return why;
      if (arg.integer < 0) return shown + " is negative";
      return {};
    case Kind::Frames:
      if (std::string why = ReadArg(Kind::Count, w, key, arg); !why.empty()) return why;
      if (arg.integer > kMaxFrames) {
        return shown + " frames is too many (at most " + std::to_string(kMaxFrames) + ")";
      }
      return {};
    case Kind::Seconds:
      if (!arg.isNumber) return shown + " is not a number";
      if (arg.number < 0) return shown + " is negative";
      // The frame limit at 60 frames a second: 166666 seconds make 9,999,960 frames and pass,
      // 166667 make 10,000,020 and fail. The unrounded product is compared as well, so 166666.67,
      // which rounds down to exactly the limit, is refused. The message shows whole seconds, since
      // the integer division drops the rest.
      if (std::llround(arg.number * 60.0) > kMaxFrames || arg.number * 60.0 > kMaxFrames) {
        return shown + " seconds is too long (at most " + std::to_string(kMaxFrames / 60) + ")";
      }
      return {};
    case Kind::Number:
      if (!arg.isNumber) return shown + " is not a number";
      return {};
    case Kind::Tol:
      if (!arg.isNumber) return shown + " is not a number";
      if (arg.number < 0) return shown + " is negative";
      return {};
    case Kind::Bool:
      if (w.text != "true" && w.text != "false") return shown + " is neither true nor false";
      // Bool, Net and Mode share `flag`; it is true for true, online and live.
      arg.flag = w.text == "true";
      return {};
    case Kind::Net:
      if (w.text != "online" && w.text != "offline")
        return shown + " is neither online nor offline";
      arg.flag = w.text == "online";
      return {};
    case Kind::Axis:
      if (!arg.isNumber) return shown + " is not a number";
      if (arg.number < -1 || arg.number > 1) return shown + " is outside -1 .. 1";
      return {};
    case Kind::Mode:
      if (w.text != "live" && w.text != "scripted") return shown + " is neither live nor scripted";
      arg.flag = w.text == "live";
      return {};
    case Kind::FileName: {
      // The name becomes NAME.png inside the screenshots folder: it may not leave that folder.
      constexpr size_t kMaxNameBytes = 200;
      // Refusing a leading dot covers "." and ".." as well as hidden files. With ".png" added, the
      // longest name comes to 204 bytes.
      bool plain = !w.text.empty() && w.text.size() <= kMaxNameBytes && w.text[0] != '.';
      // The bytes are taken as unsigned because those of a non-ASCII UTF-8 letter are 0x80 or
      // more; as signed char they would be negative and fail the test against 0x20.
      for (unsigned char c : w.text)
        plain = plain && c >= 0x20 && c != 0x7f && c != '/' && c != '\\';
      if (!plain) return shown + " is not a plain file name";
      return {};
    }
    case Kind::Finger:
      if (std::string why = ReadArg(Kind::Count, w, key, arg); !why.empty()) return why;
      // kFingers is a count, so the highest finger is one less.
      if (arg.integer >= engine::InputState::kFingers) {
        return shown + " is no finger (0 .. " + std::to_string(engine::InputState::kFingers - 1) +
               ")";
      }
      return {};
    case Kind::Touch:
      // Only the word is checked here. How many arguments go with it depends on the word, and
      // ParseCommand checks that once all are read.
      if (w.text != "down" && w.text != "move" && w.text != "up") {
        return shown + " is neither down, move nor up";
      }
      return {};
    case Kind::Outcome:
      if (w.text != "reward" && w.text != "unavailable" && w.text != "fail" && w.text != "close") {
        return shown + " is not an outcome";
      }
      return {};
  }
  // No listed kind gets here, since each case returns.
  return {};
}

// Parses the words of one line; returns why they are not a command, or an empty string.
std::string ParseCommand(const std::vector<Word>& words, Command& cmd) {
  // `words` must hold at least one word; ParseScript skips lines that have none.
  const std::string& first = words[0].text;
  const Syntax* match = nullptr;
  bool firstKnown = false;
  for (const Syntax& s : Table()) {
    if (first != s.first) continue;
    firstKnown = true;
    // A row without a second word fits on the first word alone, and what follows is its arguments.
    // A row with one needs that word too, so a bare `expect` fits nothing and ends in the list of
    // choices below.
    if (!s.second || (words.size() > 1 && words[1].text == s.second)) {
      match = &s;
      break;
    }
  }
  if (!match) {
    if (!firstKnown) return "unknown command \"" + first + "\"";
    std::string choices;
    // `second` cannot be null here: a row with this first word and no second word would have
    // matched above. For `pointer left` the choices read "down, move, up".
    for (const Syntax& s : Table()) {
      if (first == s.first) choices += std::string(choices.empty() ? "" : ", ") + s.second;
    }
    if (words.size() < 2) return "\"" + first + "\" needs one of: " + choices;
    return "unknown \"" + first + "\" form \"" + words[1].text + "\" (one of: " + choices + ")";
  }
  // For `pointer down 3 4`, 2 of the 4 words are skipped and 2 are given. The subtraction cannot
  // go below zero, because a row with a second word matches only when that word is there.
  size_t skip = match->second ? 2 : 1;
  size_t given = words.size() - skip;
  if (given < static_cast<size_t>(match->required)) {
    return "missing argument (usage: " + std::string(match->usage) + ")";
  }
  if (given > match->kinds.size()) {
    return "too many arguments (usage: " + std::string(match->usage) + ")";
  }
  cmd.op = match->op;
  // Sized to what was given and not to `kinds`, so the number of arguments shows whether an
  // optional one was left out.
  cmd.args.resize(given);
  for (size_t i = 0; i < given; ++i) {
    // The first argument's text, already read when the later ones need it. Only PrefValue looks at
    // it: `pref Volume 0.5` is accepted, while the same value under another key is not.
    const std::string& key = i > 0 ? cmd.args[0].text : std::string();
    std::string why = ReadArg(match->kinds[i], words[skip + i], key, cmd.args[i]);
    if (!why.empty()) return why + " (usage: " + std::string(match->usage) + ")";
  }
  // One row holds all three finger forms, so its limits of 2 to 4 arguments are too wide for each
  // of them. This refuses `finger 0 down 5` and `finger 0 up 3 4`.
  if (cmd.op == Op::Finger) {
    // A finger goes down or moves at a place; it comes up wherever it is.
    const bool up = cmd.args[1].text == "up";
    if (up && given != 2) return "a finger comes up where it is (usage: finger N up)";
    if (!up && given != 4) {
      return "missing argument (usage: finger N " + cmd.args[1].text + " X Y)";
    }
  }
  if (cmd.op == Op::Call) {
    const std::string& target = cmd.args[0].text;
    // Only the first dot counts, and it needs text on both sides: Menu.Open passes, .Open and
    // Menu. do not.
    size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
      return "\"" + target + "\" is not Class.Operation";
    }
  }
  return {};
}

}  // namespace

// Stops at the first bad line. The commands read before it are still in the result, so a caller
// must ask Ok() before using them. An empty text is a good script with no commands.
ParseResult ParseScript(std::string_view text) {
  ParseResult result;
  // Some editors put a byte-order mark in front of a UTF-8 file; it is not part of the script.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  size_t pos = 0;
  // `pos` may equal the size, which gives one last empty line after a final '\n'. Without a final
  // '\n', `end` becomes the size and `pos` goes one past it, which ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    std::vector<Word> words;
    std::string why;
    if (!SplitWords(line, words, why)) {
      result.errorLine = lineNumber;
      result.error = why;
      return result;
    }
    // Blank and comment lines give no command but have been counted, so the line numbers in errors
    // match the file.
    if (words.empty()) continue;
    Command cmd;
    cmd.line = lineNumber;
    why = ParseCommand(words, cmd);
    if (!why.empty()) {
      result.errorLine = lineNumber;
      result.error = why;
      return result;
    }
    result.commands.push_back(std::move(cmd));
  }
  return result;
}

// Searches the rows in turn; this relies on each Op having a row.
Role RoleOf(Op op) {
  for (const Syntax& s : Table()) {
    if (s.op == op) return s.role;
  }
  // An Op added without a row stops here when asserts are on. With NDEBUG it counts as Act, so
  // neither IsSetting nor IsCheck accepts it.
  assert(false && "every command is in the table");
  return Role::Act;
}

bool IsSetting(Op op) { return RoleOf(op) == Role::Setting; }

// True for `mark` as well as for the expect forms.
bool IsCheck(Op op) { return RoleOf(op) == Role::Check; }

}  // namespace app
