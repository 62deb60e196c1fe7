# The sources of each of the game's libraries, listed once and used by the desktop build and the
# browser build alike (ZARN_ROOT is the repository's root). A new file joins a library by being
# added to its list here.

# zarn_core: the engine-free core. Card rules, the score table and hand tidying, the seat's hand,
# the computer opponents, the match and its checker, game data and record files, the deal in progress.
set(ZARN_CORE_SOURCES
  # assertions
  jni/Classes/ZarnAssert.cpp
  # game data store, record files and the writable directory
  jni/Classes/DataDir.cpp
  jni/Classes/RegularFile.cpp
  jni/Classes/RecordNotice.cpp
  jni/Classes/PlayerFiles.cpp
  jni/Classes/DataFolderLock.cpp
  jni/Classes/Reader.cpp
  jni/Classes/Writer.cpp
  jni/Classes/RecordSaves.cpp
  jni/Classes/GameData.cpp
  # the player's own files beside the records: options, statistics, the chip match's history
  jni/Classes/OwnFiles.cpp
  jni/Classes/PlayerOptions.cpp
  jni/Classes/PlayerStats.cpp
  jni/Classes/ChipMatchLog.cpp
  # card rules, the score table, hand tidying, the seat's hand, the checks of a play, the
  # complete beat search
  jni/Classes/TidiedCard.cpp
  jni/Classes/TidiedCardScore.cpp
  jni/Classes/TidiedCardTidy.cpp
  jni/Classes/MaskTidy.cpp
  jni/Classes/Player.cpp
  jni/Classes/PlayRefusal.cpp
  jni/Classes/BeatSearch.cpp
  # the computer opponents and the match
  jni/Classes/TidiedCardLead.cpp
  jni/Classes/TidiedCardFollow.cpp
  jni/Classes/Npc.cpp
  jni/Classes/LazyMt19937.cpp
  jni/Classes/MatchRules.cpp
  jni/Classes/Match.cpp
  jni/Classes/Seat0Policy.cpp
  jni/Classes/MatchDriver.cpp
  jni/Classes/MatchCheck.cpp
  # the levels of the computer seats: a seat's view, the legal plays, the Classic strategy asked
  # about a hand, the belief over the hidden hands, the search
  jni/Classes/SeatView.cpp
  jni/Classes/LegalPlays.cpp
  jni/Classes/ClassicModel.cpp
  jni/Classes/DealBelief.cpp
  jni/Classes/SearchSeat.cpp
  jni/Classes/SeatLevel.cpp
  jni/Classes/LevelChooser.cpp
  jni/Classes/LevelSetting.cpp
  # deal codes, the hand's layout order, the hint to lead
  jni/Classes/DealCode.cpp
  jni/Classes/HandOrder.cpp
  jni/Classes/LeadHints.cpp
  # the deal in progress kept beside the records
  jni/Classes/KeptDeal.cpp)

# zarn_bridge: the static calls into the Java host (JNI). The browser build leaves it out: the
# page answers those calls instead.
set(ZARN_BRIDGE_SOURCES
  jni/Classes/JniHelper.cpp
  jni/Classes/AdmobHelper.cpp)

# zarn_game: the screens on the engine. Application start, main menu, the table, dialogs, help,
# settings, image numbers, the table's cues, start-up checks and notices.
set(ZARN_GAME_SOURCES
  # application start and start-up checks
  jni/Classes/AppDelegate.cpp
  jni/Classes/GameStart.cpp
  jni/Classes/EngineSetup.cpp
  jni/Classes/AssetDirs.cpp
  jni/Classes/AssetNames.cpp
  jni/Classes/AssetCheck.cpp
  jni/Classes/ClassicMode.cpp
  jni/Classes/ScreenFit.cpp
  jni/Classes/GameFault.cpp
  jni/Classes/ContactAddress.cpp
  # the game table
  jni/Classes/PlayPokerView.cpp
  jni/Classes/PlayPokerViewBubble.cpp
  jni/Classes/PlayPokerViewControls.cpp
  jni/Classes/PlayPokerViewDeal.cpp
  jni/Classes/PlayPokerViewHand.cpp
  jni/Classes/PlayPokerViewKeys.cpp
  jni/Classes/PlayPokerViewLayout.cpp
  jni/Classes/PlayPokerViewPlaces.cpp
  jni/Classes/PlayPokerViewRelay.cpp
  jni/Classes/PlayPokerViewResume.cpp
  jni/Classes/TableFit.cpp
  jni/Classes/PlayPokerViewSettle.cpp
  jni/Classes/PlayPokerViewLevel.cpp
  jni/Classes/LevelTexts.cpp
  jni/Classes/PlayPokerViewPlayer.cpp
  jni/Classes/HandFocusMarker.cpp
  jni/Classes/TableCues.cpp
  jni/Classes/RefusalNote.cpp
  jni/Classes/TableCueTexts.cpp
  jni/Classes/ImageNumberLayer.cpp
  # menus, dialogs and notices
  jni/Classes/UIMainMenu.cpp
  jni/Classes/UIMainMenuResume.cpp
  jni/Classes/UIMainMenuPlayerButtons.cpp
  jni/Classes/TableImagesAhead.cpp
  jni/Classes/ScreenControls.cpp
  jni/Classes/HelpText.cpp
  jni/Classes/PullDownView.cpp
  jni/Classes/StatisticsView.cpp
  jni/Classes/DealCodeView.cpp
  jni/Classes/OptionView.cpp
  jni/Classes/OptionViewPlayerRows.cpp
  jni/Classes/RowFocus.cpp
  jni/Classes/ConfirmView.cpp
  jni/Classes/RecordNoticeView.cpp
  jni/Classes/RecordSaveReports.cpp)

# zarn_engine: our 2D engine layer on SDL2 (namespace zge).
set(ZGE_SOURCES
  engine/src/Action.cpp
  engine/src/ActionManager.cpp
  engine/src/AlsaQuiet.cpp
  engine/src/Application.cpp
  engine/src/Audio.cpp
  engine/src/Backend.cpp
  engine/src/Button.cpp
  engine/src/Director.cpp
  engine/src/DrawNode.cpp
  engine/src/EventDispatcher.cpp
  engine/src/FileUtils.cpp
  engine/src/FrameLoop.cpp
  engine/src/FrameStats.cpp
  engine/src/Harness.cpp
  engine/src/ImageCheck.cpp
  engine/src/ImageScale.cpp
  engine/src/KeyboardFocus.cpp
  engine/src/Label.cpp
  engine/src/LabelFont.cpp
  engine/src/LabelLayout.cpp
  engine/src/Layer.cpp
  engine/src/Log.cpp
  engine/src/NineSlice.cpp
  engine/src/Node.cpp
  engine/src/Ref.cpp
  engine/src/Renderer.cpp
  engine/src/Scene.cpp
  engine/src/Scheduler.cpp
  engine/src/Slider.cpp
  engine/src/SoftwareBlit.cpp
  engine/src/SoundLog.cpp
  engine/src/Sprite.cpp
  engine/src/Switch.cpp
  engine/src/TableView.cpp
  engine/src/Texture.cpp
  engine/src/TriangleCover.cpp
  engine/src/Types.cpp
  engine/src/View.cpp
  engine/src/backend_offscreen.cpp
  engine/src/backend_window.cpp)

# zarn_sources(OUT LIST): the list's files as absolute paths.
function(zarn_sources out)
  set(paths)
  foreach(f IN LISTS ${ARGN})
    list(APPEND paths ${ZARN_ROOT}/${f})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()
