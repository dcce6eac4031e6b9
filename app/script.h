#pragma once
// Scenario scripts as data: the whole script is read and checked before anything runs, so a
// script with a bad line never half-runs. One command a line; `#` starts a comment; words are
// separated by spaces, and a word in double quotes may hold spaces: it runs to the next double
// quote, taking every other character (a backslash included) as it stands.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class Op {
  // time
  Frame,
  Wait,
  // acting
  Tap,
  Call,
  Key,
  Hold,
  Release,
  PointerDown,
  PointerMove,
  PointerUp,
  Finger,  // finger N down X Y | move X Y | up
  Click,
  Event,
  Quit,
  Move,
  Screenshot,
  // settings of the run
  Pref,
  Net,
  Ads,
  World,
  // checks
  Mark,
  ExpectScene,
  ExpectActive,
  ExpectInactive,
  ExpectExists,
  ExpectMissing,
  ExpectCount,
  ExpectPref,
  ExpectTimescale,
  ExpectPaused,
  ExpectText,
  ExpectFill,
  ExpectSprite,
  ExpectVolume,
  ExpectPlaying,
  ExpectSilent,
  ExpectMuted,
  ExpectClip,
  ExpectState,
  ExpectHealth,
  ExpectInteractable,
  ExpectScale,
  ExpectPosition,
  ExpectRotation,
  ExpectAlpha,
  ExpectBlocking,
  ExpectScrollbar,
  ExpectTrace,
  ExpectTraceLine,
  ExpectNoTrace,
  ExpectHit,
  ExpectNear,
  ExpectFar,
};

// One argument, read once at parse time into every form its kind allows.
struct Arg {
  std::string text;
  double number = 0;      // numbers, and integers as numbers
  long long integer = 0;  // integers
  bool flag = false;      // true / false, online / offline
  bool isNumber = false;
  bool isInteger = false;
};

struct Command {
  int line = 0;
  Op op = Op::Frame;
  std::vector<Arg> args;  // optional arguments that were left out are absent
};

// Most frames one command may run (about 46 hours of play): a bigger count is a typing slip,
// not a scenario.
inline constexpr long long kMaxFrames = 10'000'000;

struct ParseResult {
  std::vector<Command> commands;
  // Set when the script is bad: the line (0 for the whole file) and why.
  int errorLine = 0;
  std::string error;
  bool Ok() const { return error.empty(); }
};

ParseResult ParseScript(std::string_view text);

// What a command is, as its entry in the command table says.
enum class Role {
  Act,      // acts on the game or lets time pass
  Setting,  // the settings of a run (pref, net, ads, world): at the top of a script they are
            // the device's state
  Check,    // reads the state and changes nothing
};
Role RoleOf(Op op);

bool IsSetting(Op op);
// Checks read the state and change nothing; only they may follow a quit.
bool IsCheck(Op op);

}  // namespace app
