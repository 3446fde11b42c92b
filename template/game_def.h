// What sets one mini-game apart from the others, as data the shared root timeline reads.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tmpl {

// The sound players a game may have. Each plays one library sound, once into the effects
// channel or looped into a loop channel.
enum class Player {
  click, roll, roll1, magic, icon1, panel, panel2, bubble, dressup, spray, correct, point, wrong,
  door, levelup, mix, cut, mixer, effect, gift, timer1, dryer, shower, shower1,
};

struct PlayerDef {
  Player player;
  const char* sound;         // library sound
  const char* loop = nullptr;  // loop channel field; null for a one-shot
};

// A start-page figure that flies in from a start point.
struct Figure {
  const char* name;
  int startPoint;
};

struct GameDef {
  const char* gameName = "";  // sent by the portal links
  const char* title = "";     // the saved picture is offered as title + ".jpg"
  // Labels of root frames 5, 6 and 7.
  std::array<const char*, 3> levelLabels{"level1", "level2", "level3"};
  double stretchY = 1;  // the module's vertical stretch
  double moduleY = 40;  // design pixels the module moves down

  // Start page.
  const char* playButton = "playBut";
  bool playButtonCursor = false;  // the start page itself gives the play button its hand cursor
  const char* titleClip = "title";
  std::vector<Figure> figures;

  // Sound.
  double musicVolume = 0.4;   // the music players' volume
  double toggleVolume = 0.4;  // the volume when the music toggle switches the tune on
  bool menuMusicBeforeWipe = false;
  bool levelMusicFromSelect = false;  // the level icon's press starts the level music
  bool hoverSound = true;       // the hover grow plays the roll sound
  // The toggles sit in the sound menu `menubar`, which the menu button `setmenu01` opens.
  bool soundMenu = false;
  // Labels on which a carried tool over a toggle gives way to the system pointer.
  std::vector<const char*> toolOverToggleLabels;
  std::vector<PlayerDef> players;
  std::vector<const char*> effectsOffStops;  // loop and effect channels the effects toggle stops
  // Carried-tool frame of each level's shower tool, whose loop the effects toggle restarts.
  std::map<std::string, int> showerToolFrames;

  // Final page.
  // The picture clip's instance path from the root. In the stretched games the clip stands in a
  // holder that undoes the stretch, so that the clip's own coordinates keep the picture's true
  // proportions for printing and saving.
  const char* pictureClip = "bgSc";
  std::array<int, 3> finalButtonStartPoints{4, 4, 4};  // printBut, saveBut, replayBut
};

}  // namespace tmpl
