# One way to declare every target of the project, with the same warnings.
#
#   client_library(NAME <target> [DEPS ...] [SOURCES ...] [TEST_DEPS ...])
#     A static library of the current folder. Without SOURCES it takes every
#     *.cpp of the folder that is not a test (*_test.cpp). Its unit tests
#     (*_test.cpp) become <target>_test; tests named *_threads_test.cpp become
#     <target>_threads_test with the label "threads" instead. DEPS and TEST_DEPS
#     must be allowed by the library's row in the layer table below.
#   client_test(NAME <target> SOURCES ... [DEPS ...] [LABELS ...] [INTO <executable>] [COST <n>])
#     A gtest executable whose cases become ctest tests. With INTO the sources
#     are the object library <target>, linked into the shared executable. COST
#     (not with INTO) starts its cases first in a tree without timings.
#   client_fuzz(NAME <name> SOURCES ... [DEPS ...])
#   client_bench(NAME <name> SOURCES ... [DEPS ...])

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
# The packages of the layer table, found once at the top so that every folder sees their targets.
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CURL REQUIRED)
find_package(BZip2 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
# libzip's own CMake package refers to tools Debian ships separately; pkg-config serves.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Local HTTP endpoints in tests.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The script host.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
# Navigation meshes: Recast builds them, Detour queries them. Debian ships neither a CMake package nor a
# pkg-config file for them.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
if(NOT TARGET RecastNavigation::Navigation)
  add_library(RecastNavigation::Navigation INTERFACE IMPORTED)
  target_include_directories(RecastNavigation::Navigation SYSTEM INTERFACE "${RECAST_INCLUDE_DIR}")
  target_link_libraries(RecastNavigation::Navigation INTERFACE "${DETOUR_LIBRARY}" "${RECAST_LIBRARY}")
endif()

set(CLIENT_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(NOT TARGET threads_tests)
  add_custom_target(threads_tests)
endif()
if(NOT TARGET fuzz_all)
  add_custom_target(fuzz_all)
endif()

# The layer table: what each library may link, and so include. Dependencies point downwards only.
#   client_layer(<library> FOLDER <folder> [PUBLIC ...] [PRIVATE ...] [TEST ...])
#   client_layer(<umbrella> FOLDER <folder> ROOMS <library>...)
# PUBLIC: its headers expose the dependency; PRIVATE: only its sources use it; TEST: its tests may use it
# as well. A library may include the headers of its own folder and of every library it reaches through
# PUBLIC and PRIVATE rows (its tests through TEST rows too); scripts/check_layers checks the includes
# against this table, and client_library refuses a link the table does not allow. Libraries under tools/
# need no row. An umbrella holds no code: its rooms are libraries in sub-folders of its folder, and it links
# them all (as PUBLIC), so that a row above may name the umbrella instead of each room.
function(client_layer name)
  cmake_parse_arguments(ARG "" "FOLDER" "PUBLIC;PRIVATE;TEST;ROOMS" ${ARGN})
  set_property(GLOBAL PROPERTY CLIENT_LAYER_${name}_FOLDER "${ARG_FOLDER}")
  list(APPEND ARG_PUBLIC ${ARG_ROOMS})
  set_property(GLOBAL PROPERTY CLIENT_LAYER_${name}_PUBLIC "${ARG_PUBLIC}")
  set_property(GLOBAL PROPERTY CLIENT_LAYER_${name}_PRIVATE "${ARG_PRIVATE}")
  set_property(GLOBAL PROPERTY CLIENT_LAYER_${name}_TEST "${ARG_TEST}")
  set_property(GLOBAL APPEND PROPERTY CLIENT_LAYERS ${name})
endfunction()

set(CLIENT_FRAMEWORK framework_core framework_settings framework_l10n framework_data framework_crypto
    framework_report framework_app framework_tween framework_graphics framework_net framework_assets
    framework_audio framework_render framework_input framework_scene)
set(CLIENT_PROTOCOL protocol protocol_core protocol_fight protocol_cards protocol_social)
set(CLIENT_PROTOCOL_TESTING protocol_pattern protocol_reference protocol_testing)
set(CLIENT_ENGINE engine engine_bundle engine_input engine_ui engine_anim engine_nav engine_media engine_image)

client_layer(engine FOLDER engine PUBLIC glm::glm Threads::Threads TEST engine_testing)
client_layer(engine_bundle FOLDER engine/bundle PUBLIC engine PRIVATE PkgConfig::LIBZIP TEST engine_testing)
client_layer(engine_input FOLDER engine/input PUBLIC engine)
client_layer(engine_anim FOLDER engine/anim PUBLIC engine engine_media TEST engine_testing)
# Ray and sphere casts on colliders; navigation meshes built and queried with Recast and Detour.
client_layer(engine_nav FOLDER engine/nav PUBLIC engine PRIVATE RecastNavigation::Navigation TEST engine_testing)
client_layer(engine_media FOLDER engine/media PUBLIC engine TEST engine_testing)
# The embedded Lua environment of the script host.
client_layer(engine_script FOLDER engine/script PUBLIC engine PRIVATE PkgConfig::LUA)
# Images decoded from PNG and JPEG bytes and encoded to JPEG.
client_layer(engine_image FOLDER engine/image PUBLIC engine_media PRIVATE PkgConfig::LIBPNG JPEG::JPEG)
# The widget canvas; its snapshots are drawn with Cairo and Pango, its fades and moves run on the value tweens.
client_layer(engine_ui FOLDER engine/ui PUBLIC engine engine_media PRIVATE engine_image engine_anim engine_nav
             PkgConfig::PANGOCAIRO TEST engine_testing)
# Test support beneath every layer: the counting allocator and the cost-growth check of the bounds tests,
# the loop fixture and the reset of every singleton.
client_layer(engine_testing FOLDER engine/testing PUBLIC engine)
client_layer(framework_core FOLDER framework/core PUBLIC engine PRIVATE PkgConfig::LIBZIP ICU::uc ICU::i18n
             TEST engine_testing framework_testing)
client_layer(framework_settings FOLDER framework/settings PUBLIC framework_core TEST framework_testing)
# The framework's test fixture: singletons reset, every channel's log captured, a scratch folder, a loop, and
# the test's client variables.
client_layer(framework_testing FOLDER framework/testing PUBLIC framework_settings engine_testing)
client_layer(framework_l10n FOLDER framework/l10n PUBLIC framework_settings TEST engine_testing framework_testing)
client_layer(framework_data FOLDER framework/data PUBLIC framework_l10n nlohmann_json::nlohmann_json
             TEST engine_testing)
client_layer(framework_crypto FOLDER framework/crypto PUBLIC framework_core PRIVATE OpenSSL::Crypto)
# The reporter's tests check what the application object hands it.
client_layer(framework_report FOLDER framework/report PUBLIC framework_data framework_crypto
             PRIVATE CURL::libcurl TEST framework_app PkgConfig::HTTPLIB framework_testing)
client_layer(framework_app FOLDER framework/app PUBLIC framework_report PRIVATE engine_bundle TEST framework_testing)
client_layer(framework_tween FOLDER framework/tween PUBLIC framework_core)
# The graphics settings apply options to the engine's quality state.
client_layer(framework_graphics FOLDER framework/graphics PUBLIC framework_settings engine_media
             TEST framework_testing)
# The HTTP helpers, the web downloader and the updaters stamp addresses with TimeUtils and read JSON.
client_layer(framework_net FOLDER framework/net PUBLIC framework_crypto framework_l10n engine_image Threads::Threads
             PRIVATE CURL::libcurl nlohmann_json::nlohmann_json TEST PkgConfig::HTTPLIB engine_testing)
# Gestures, joysticks and the follow camera read injected input and drive tweens, meshes and movers.
client_layer(framework_input FOLDER framework/input PUBLIC framework_tween engine_input engine_anim engine_media
             engine_nav engine_ui TEST engine_testing)
# Sounds play on engine audio sources; click sounds hear the widgets.
client_layer(framework_audio FOLDER framework/audio PUBLIC engine_media engine_ui TEST framework_testing)
# The glow effect registers its object with the graphics settings, which switch it by quality.
client_layer(framework_render FOLDER framework/render PUBLIC framework_graphics engine_media TEST framework_testing)
# Bundles load from file addresses through the web download of framework/net as well.
client_layer(framework_assets FOLDER framework/assets PUBLIC framework_data engine_bundle framework_net
             TEST framework_testing)
# Scene modes clear the asset caches after a mode is unloaded, so they stand above the assets. The scene
# console and debugger draw on the overlay, read touches and set the graphics quality; the scene-graph
# utilities switch renderers and colliders.
client_layer(framework_scene FOLDER framework/scene PUBLIC framework_assets framework_app framework_graphics
             engine_media engine_nav engine_input TEST framework_testing engine_image)

client_layer(protocol_core FOLDER protocol/core PUBLIC protobuf::libprotobuf
             TEST protocol ${CLIENT_PROTOCOL_TESTING} engine_testing)
client_layer(protocol_fight FOLDER protocol/fight PUBLIC protocol_core
             TEST protocol ${CLIENT_PROTOCOL_TESTING} engine_testing)
client_layer(protocol_cards FOLDER protocol/cards PUBLIC protocol_fight protocol_core
             TEST protocol ${CLIENT_PROTOCOL_TESTING})
client_layer(protocol_social FOLDER protocol/social PUBLIC protocol_cards protocol_fight protocol_core
             TEST protocol ${CLIENT_PROTOCOL_TESTING})
client_layer(protocol FOLDER protocol PUBLIC protocol_core protocol_fight protocol_cards protocol_social
             TEST ${CLIENT_PROTOCOL_TESTING})
# Test-only libraries of the protocol: protoc's classes, the test schema's classes, random messages.
client_layer(protocol_reference FOLDER protocol/reference PUBLIC protobuf::libprotobuf)
client_layer(protocol_pattern FOLDER protocol/test PUBLIC protocol_core)
client_layer(protocol_testing FOLDER protocol/core/testing PUBLIC protobuf::libprotobuf)

# The game's test fixture, on the framework's, for the feature folders' tests.
client_layer(game_testing FOLDER game/testing PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             framework_testing engine_testing PkgConfig::HTTPLIB)
# The config tables read their assets through the asset loader; their tests write tables with the writer of
# tools/configgen.
client_layer(game_config FOLDER game/config PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             TEST game_testing configgen_lib)
# The shell, in rooms by concern; game_shell is all of them.
set(CLIENT_SHELL game_shell_core game_shell_link game_shell_text game_shell_account game_shell_updater
    game_shell_outside)
set(CLIENT_BELOW_GAME ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL})
# Start-up phases, the root component, modules and their list, the event bus and its handlers, the seams, the
# log channels; also the account centre's request queue and reply records, which a relogin drops.
client_layer(game_shell_core FOLDER game/shell/core PUBLIC ${CLIENT_BELOW_GAME} nlohmann_json::nlohmann_json
             TEST game_testing PkgConfig::HTTPLIB)
# The game-server link: the connection, its packet, the server clock, the ping probe, the switch queue.
client_layer(game_shell_link FOLDER game/shell/link PUBLIC ${CLIENT_BELOW_GAME} game_shell_core TEST game_testing)
# Text and data services on the config tables; their tests write tables with the writer of tools/configgen.
client_layer(game_shell_text FOLDER game/shell/text PUBLIC ${CLIENT_BELOW_GAME} game_shell_core game_config
             nlohmann_json::nlohmann_json TEST game_testing configgen_lib)
# The account centre and the session; its tests answer on a local HTTP server.
client_layer(game_shell_account FOLDER game/shell/account PUBLIC ${CLIENT_BELOW_GAME} game_shell_core
             game_shell_link game_shell_text nlohmann_json::nlohmann_json TEST game_testing PkgConfig::HTTPLIB)
# The resource updater's patch reader decompresses with libbz2 and it unpacks its archives with libzip; its
# tests write patches and archives with them too.
client_layer(game_shell_updater FOLDER game/shell/updater PUBLIC ${CLIENT_BELOW_GAME} game_shell_core
             game_shell_account nlohmann_json::nlohmann_json PRIVATE BZip2::BZip2 PkgConfig::LIBZIP
             TEST game_testing PkgConfig::HTTPLIB BZip2::BZip2 PkgConfig::LIBZIP)
# Outside services: the script host, attribution, crash reports, audio, the game's and the build's settings.
client_layer(game_shell_outside FOLDER game/shell/outside PUBLIC ${CLIENT_BELOW_GAME} game_shell_core engine_script
             TEST game_testing)
client_layer(game_shell FOLDER game/shell ROOMS ${CLIENT_SHELL})
# The UI framework, in rooms by concern; game_ui is all of them.
set(CLIENT_UI game_ui_cameras game_ui_panels game_ui_widgets game_ui_popups game_ui_loaders)
# Cameras, screen fit and pointer helpers.
client_layer(game_ui_cameras FOLDER game/ui/cameras PUBLIC ${CLIENT_BELOW_GAME} TEST game_testing)
# Screens, their layers and the panel manager, with the bundle map it loads templates through. Its tests open
# the pop-ups that every screen's life involves. The UI rooms' tests write their texts' tables with the writer
# of tools/configgen.
client_layer(game_ui_panels FOLDER game/ui/panels PUBLIC ${CLIENT_BELOW_GAME} game_shell
             PRIVATE nlohmann_json::nlohmann_json TEST game_testing game_ui_popups configgen_lib)
# Lists, paging, buttons, dots and labels.
client_layer(game_ui_widgets FOLDER game/ui/widgets PUBLIC ${CLIENT_BELOW_GAME} game_shell game_ui_panels
             TEST game_testing configgen_lib)
client_layer(game_ui_popups FOLDER game/ui/popups PUBLIC ${CLIENT_BELOW_GAME} game_shell game_ui_panels
             game_ui_widgets TEST game_testing configgen_lib)
# Asset loaders and image widgets, and the UI framework's part of start-up.
client_layer(game_ui_loaders FOLDER game/ui/loaders PUBLIC ${CLIENT_BELOW_GAME} game_shell game_ui_panels
             game_ui_popups game_ui_widgets game_ui_cameras PRIVATE nlohmann_json::nlohmann_json TEST game_testing)
client_layer(game_ui FOLDER game/ui ROOMS ${CLIENT_UI})
# The scenes, the world and its entities: map scenes, the entity registry, display models and their skins.
# The world advances the free-standing acts; the role head card follows the player's state.
client_layer(game_scene FOLDER game/scene PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui game_act game_player TEST game_testing configgen_lib)
# The walkable public scenes: scene items, the interactive scene modules with the town and the city, player
# control, the small map and the town's screens; on the scenes and the player's state.
client_layer(game_scene_interactive FOLDER game/scene/interactive PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_scene game_player
             TEST game_testing configgen_lib)
# Acts: the act core, the act file with its tagged JSON reader, the act manager with its pools.
client_layer(game_act FOLDER game/act PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} game_shell game_ui
             TEST game_testing)
# The named variables of the animator-state events, read with the act library's tagged JSON reader.
client_layer(game_act_motion FOLDER game/act/motion PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} game_act
             TEST game_testing)
# The act event classes: damage (hits, bullets), which hand the battle the server's damage records, and the
# camera, look, movement, effect, hiding, model, sound and speech events on the scene's entities.
client_layer(game_act_events FOLDER game/act/events PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui game_act game_scene TEST game_testing configgen_lib)
# The fighters of a fight with their hp bars and hurt numbers, and the battle module that drives them; above
# the scenes (fighters are entities) and the acts they play, and the card cells its skill timeline shows.
client_layer(game_battle FOLDER game/battle PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui game_act game_act_events game_scene game_player game_player_screens
             TEST game_testing configgen_lib)
# The act preview stage, a development tool that stands preview fighters in for the battle's; above the
# battle's fighters and the act events it serves.
client_layer(game_battle_preview FOLDER game/battle/preview PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_act game_act_events game_scene game_battle
             TEST game_testing configgen_lib)
# The battle's screens (the skill tips, the fight setup with its deploy groups), on the battle module, the
# card and weapon stores, the card screens' group editor and the shell's screen helpers.
client_layer(game_battle_screens FOLDER game/battle/screens PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_act game_act_events game_scene game_battle
             game_player game_player_screens game_gear game_shell_screens game_screens_widgets
             TEST game_testing game_gear_screens configgen_lib)
# The player's state from the server's messages and the account values of the sign-in; its dots, tips and
# the fight setup's open state come from the UI framework.
client_layer(game_player FOLDER game/player PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui nlohmann_json::nlohmann_json TEST game_testing configgen_lib)
# The equipment store and its rules, on the player's state and the card store that takes the other items.
client_layer(game_gear FOLDER game/gear PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui game_player TEST game_testing configgen_lib)
# The equipment screens, on the store, the shared cells (the card cells too), the shell's screen helpers and
# the display models; they answer the function bar's equipment dot.
client_layer(game_gear_screens FOLDER game/gear/screens PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_player_screens game_scene game_gear
             game_shell_screens game_screens_widgets game_screens TEST game_testing configgen_lib)
# The player's own screens (the combat-value popup, the card screens with their display model, on the shared
# cells); their tests run on the shared cells' fixture.
client_layer(game_player_screens FOLDER game/player/screens PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_scene game_player game_shell_screens
             game_screens_widgets TEST game_testing configgen_lib)
# The item and reward cells every screen shows and the reward popups, on the player's state; the shell's
# screen helpers are shared.
client_layer(game_screens_widgets FOLDER game/screens/widgets PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_shell_screens
             TEST game_testing configgen_lib)
# The common screens: bag, item tips and use, settings; on the shared cells and the shell's screens.
client_layer(game_screens FOLDER game/screens PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui game_player game_shell_screens game_screens_widgets
             TEST game_testing configgen_lib)
# The shell's own screens (sign-in, roles, agreements, push messages, the debug overlay), on the UI framework
# and the scenes they stage.
client_layer(game_shell_screens FOLDER game/shell/screens PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_scene game_player
             TEST game_testing PkgConfig::HTTPLIB configgen_lib)
# The season pass, the offers, the top-ups and the bonus events: their modules and screens, on the player's
# state, the reward cells and popups, the common screens, the battle, whose fight-end screens read the pass,
# the bounty, whose ladder prices the action points, and the treasure hunt and the home, whose state tells
# whether a bonus event wants attention.
client_layer(game_activities_pass_and_offers FOLDER game/activities/pass_and_offers PUBLIC ${CLIENT_ENGINE}
             ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_shell_screens
             game_screens_widgets game_screens game_battle game_battle_screens game_activities_bounty
             game_activities_treasure_hunt game_home_core TEST game_testing configgen_lib)
# The daily and weekly tasks and the achievements with the reward screen, whose pass tab is the pass room's.
client_layer(game_activities_daily FOLDER game/activities/daily PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_shell_screens game_screens_widgets
             game_screens game_battle game_battle_screens game_activities_pass_and_offers
             TEST game_testing configgen_lib)
# The reward hall, the hub scene of the team activities and the arena, with the town rankings; on the walkable
# scenes, the player's state, the tutorial and the shared cells. The arena reaches it directly; it reads the
# arena through its hooks.
client_layer(game_activities_hall FOLDER game/activities/hall PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_scene game_scene_interactive game_player
             game_shell_screens game_screens game_screens_widgets TEST game_testing configgen_lib)
# The arena: its module and screens, on the hall it returns to, the battle it starts and whose fight screens
# read it, and the shared cells and reward popups.
client_layer(game_activities_arena FOLDER game/activities/arena PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_scene game_scene_interactive game_player
             game_shell_screens game_screens_widgets game_screens game_battle game_battle_screens
             game_activities_hall TEST game_testing configgen_lib)
# The team bounty: its module, the lobby with its slots and counts, the map, detail, award record, invitations,
# fight result and setting screens; on the team and friends, the battle, the reward hall it returns to and the
# shared cells.
client_layer(game_activities_bounty FOLDER game/activities/bounty PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_shell_screens game_screens_widgets
             game_screens game_scene game_battle game_social_chat game_social_friends game_social_team
             game_activities_hall TEST game_testing configgen_lib)
# The timed activities with the home challenge: the module, its list, challenge, chest, ranking and result
# screens, on the battle it starts fights through and answers, the player's partner and the reward cells.
client_layer(game_activities_challenge FOLDER game/activities/challenge PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_shell_screens game_screens_widgets
             game_screens game_scene game_battle game_battle_screens game_activities_daily TEST game_testing configgen_lib)
# The boot camp: its module with the camp scene and its screens, on the scenes, the battle it enters from,
# the chat channel its declarations go to and the friends its profiles invite.
client_layer(game_activities_boot_camp FOLDER game/activities/boot_camp PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_scene game_battle game_battle_screens
             game_shell_screens game_screens_widgets game_screens game_social_chat game_social_friends
             TEST game_testing configgen_lib)
# The campaign's screens: the chapter map with its stage markers, the idle earnings, the stage rankings and the
# chapter board; on the player's progress, the battle's deploy, the friends and the shared cells.
client_layer(game_activities_campaign FOLDER game/activities/campaign PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_scene game_player game_shell_screens
             game_screens_widgets game_screens game_battle game_social_friends TEST game_testing configgen_lib)
# The treasure hunt's screens: the main screen over both maps, the entrance and the task notice, the team list,
# search and creation, the invitations both ways, the reward times and the team detail; on the hunt's module,
# the team and friends, the bounty's invitation row, the battle's fight state, the weapon cells and the
# shared cells.
client_layer(game_activities_treasure_hunt_screens FOLDER game/activities/treasure_hunt/screens PUBLIC
             ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL} game_config game_shell game_ui game_scene
             game_scene_interactive game_player game_battle game_gear_screens game_shell_screens
             game_screens_widgets game_screens game_social_chat game_social_friends game_social_team
             game_activities_bounty game_activities_treasure_hunt TEST game_testing configgen_lib)
# The treasure hunt: its module on both maps, on the hall it leaves to, the team whose map switch it takes,
# the walkable scenes and the acts, and the battle whose questions and fight-end help it answers; its result,
# loot and small-map screens on the shell's screens, the shared cells and the weapon cells.
client_layer(game_activities_treasure_hunt FOLDER game/activities/treasure_hunt PUBLIC ${CLIENT_ENGINE}
             ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL} game_config game_shell game_ui game_act game_act_events
             game_scene game_scene_interactive game_player game_battle game_battle_screens game_social_team
             game_activities_hall game_shell_screens game_screens_widgets game_gear_screens
             TEST game_testing configgen_lib)
client_layer(game_activities FOLDER game/activities ROOMS game_activities_pass_and_offers game_activities_daily
             game_activities_hall game_activities_arena game_activities_bounty game_activities_challenge
             game_activities_boot_camp game_activities_campaign game_activities_treasure_hunt
             game_activities_treasure_hunt_screens)
# The home's placement grid: the planes with their cells, the scene configs that list them, the models'
# footprints and the footprint displays; on the scenes.
client_layer(game_home_placement FOLDER game/home/placement PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_scene TEST game_testing)
# The home module with its shop and the shop's screen; on the placement grid, the walkable scenes, the player,
# the battle's hooks it answers and the shared cells.
client_layer(game_home_core FOLDER game/home/core PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui game_act game_scene game_scene_interactive game_player game_battle
             game_battle_screens game_home_placement game_shell_screens game_screens_widgets game_social_chat
             TEST game_testing configgen_lib)
# The home's screens: the desktop, the side choice, the city's desktop, the design and edit screens, the small
# map; on the home core, the main screen's hooks and the shared widgets.
# The order screens also pick cards (the player's screens) and start the commerce fights (the battle).
client_layer(game_home_screens FOLDER game/home/screens PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_act game_scene game_scene_interactive game_player
             game_home_placement game_home_core game_shell_screens game_screens_widgets game_screens
             game_player_screens game_battle
             TEST game_testing configgen_lib)
client_layer(game_home FOLDER game/home ROOMS game_home_placement game_home_core game_home_screens)
# Chat, friends, teams and mail (game_social is all of them), on the player's state and the shell.
# The chat store: the channels, the friend conversations, unread counts, the history on the device.
client_layer(game_social_chat FOLDER game/social/chat PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui game_player nlohmann_json::nlohmann_json TEST game_testing configgen_lib)
# Friends and their requests, the add-friend screen and the request rows, on the chat store; the role panel's
# friend questions are answered from here.
client_layer(game_social_friends FOLDER game/social/friends PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_scene game_social_chat
             game_shell_screens game_screens_widgets PRIVATE game_gear_screens TEST game_testing configgen_lib)
# The team of the co-operative plays, on the friends and the chat store; it hands the login on to the battle.
# The partner search's screen and widget live here too.
client_layer(game_social_team FOLDER game/social/team PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_social_chat game_social_friends
             game_battle game_shell_screens game_screens_widgets PRIVATE game_screens
             TEST game_testing configgen_lib)
# The mail box and its screens, on the player's state and the shared reward rows.
client_layer(game_social_mail FOLDER game/social/mail PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_shell_screens game_screens_widgets
             TEST game_testing game_social_chat configgen_lib)
# The system notices: the scheduler of the server's notices and the banner that shows them; each shown text
# goes into the chat's system lines.
client_layer(game_social_notice FOLDER game/social/notice PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_shell_screens game_social_chat
             TEST game_testing configgen_lib)
# The chat window and the main screen's chat bar, above the store, the friends, the team and the battle they
# read; the union and the boot camp through the player's hooks.
client_layer(game_social_chat_screens FOLDER game/social/chat/screens PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_scene game_battle game_shell_screens
             game_screens_widgets game_social_chat game_social_friends game_social_team
             TEST game_testing configgen_lib)
# The union: its module and hall, the list, founding, settings, information and post screens; on the walkable
# scenes, the chat store, the shared cells and the battle's hooks it answers for the union boss.
client_layer(game_social_union FOLDER game/social/union PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_scene game_scene_interactive
             game_social_chat game_shell_screens game_screens_widgets game_screens game_battle game_battle_screens
             TEST game_testing configgen_lib)
# The union boss: the raid, its damage lists, fight counts and results, the loot storehouse and its
# distribution; on the union module, the battle's deploy and the clothing screens its loot opens.
client_layer(game_social_unionboss FOLDER game/social/unionboss PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_scene game_social_chat
             game_social_union game_shell_screens game_screens_widgets game_screens game_battle
             game_battle_screens game_gear game_gear_screens
             TEST game_testing configgen_lib)
# The union contest: its module with the schedules, claims, dots and notices, and its screens; on the union it
# is held in, the notices it raises, the battle's deploy and result it answers for, and the shared cells.
client_layer(game_social_unioncontest FOLDER game/social/unioncontest PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK}
             ${CLIENT_PROTOCOL} game_config game_shell game_ui game_player game_scene game_shell_screens
             game_screens_widgets game_screens game_battle game_battle_screens game_social_union game_social_notice
             TEST game_testing configgen_lib)
set(CLIENT_SOCIAL game_social_chat game_social_friends game_social_team game_social_mail game_social_notice
    game_social_chat_screens game_social_union game_social_unionboss game_social_unioncontest)
client_layer(game_social FOLDER game/social ROOMS ${CLIENT_SOCIAL})
client_layer(client_app FOLDER apps/client PUBLIC ${CLIENT_ENGINE} ${CLIENT_FRAMEWORK} ${CLIENT_PROTOCOL}
             game_config game_shell game_ui game_act game_act_motion game_act_events game_scene
             game_scene_interactive game_player game_player_screens game_shell_screens game_screens_widgets
             game_screens game_gear game_gear_screens game_battle game_battle_preview game_battle_screens
             game_activities game_home game_home_placement game_home_core game_home_screens game_social TEST game_testing configgen_lib)

# Fails the configure when <name> may not link <dep> under <kinds> (PUBLIC, PRIVATE, TEST) of its row;
# sets <out> to the scope the row gives the dependency.
function(client_layer_scope name dep kinds out)
  get_property(layers GLOBAL PROPERTY CLIENT_LAYERS)
  if(NOT name IN_LIST layers)
    message(FATAL_ERROR "${name} has no row in the layer table of cmake/client.cmake")
  endif()
  foreach(kind IN LISTS kinds)
    get_property(allowed GLOBAL PROPERTY CLIENT_LAYER_${name}_${kind})
    if(dep IN_LIST allowed)
      set(${out} ${kind} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} may not link ${dep}: the layer table of cmake/client.cmake does not allow it")
endfunction()

# GCC 12 with a sanitizer at -O1 (the asan preset) takes libstdc++'s own std::regex automaton for maybe
# uninitialized: a state moves the std::function that its union holds only for matcher states, and GCC no
# longer sees the check of the state's kind. A false positive of the library, so it is silenced only there,
# only in the sources that include <regex>; the default tree checks the same sources with it on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(CLIENT_REGEX_FALSE_POSITIVE TRUE)
endif()

# In a unity batch every source is an included file, and GCC then takes a coroutine frame that holds a type
# of the source's anonymous namespace for a header's type that leaks it; compiled alone no source warns so.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_UNITY_BUILD)
  list(APPEND CLIENT_WARNINGS -Wno-subobject-linkage)
endif()

function(client_warnings target)
  target_compile_options(${target} PRIVATE ${CLIENT_WARNINGS})
  if(CLIENT_REGEX_FALSE_POSITIVE)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      if(EXISTS "${source}")
        file(STRINGS "${source}" regex REGEX "^#include <regex>")
        if(regex)
          set_source_files_properties("${source}" PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
        endif()
      endif()
    endforeach()
  endif()
endfunction()

# Paths of the build that a program reads at run time, as `build_paths::k<Name>` (engine/testing/build_paths.h):
# client_paths(<target> <Name> <value> [<Name> <value> ...]). Each value goes into a generated source of its
# own rather than into a -D of the compile lines, so that those lines name no folder of this checkout and a
# clone in another folder hits the compiler cache for every other source.
# A name the program has already is kept (every test has the sample content's folder, which the shared
# screens' fixture reads).
function(client_paths target)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  get_target_property(defined ${target} CLIENT_PATHS)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name value)
    if(defined AND name IN_LIST defined)
      continue()
    endif()
    set_property(TARGET ${target} APPEND PROPERTY CLIENT_PATHS ${name})
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_paths/${name}.cpp")
    file(GENERATE OUTPUT "${source}" CONTENT "// Generated by the build.
#include \"engine/testing/build_paths.h\"

namespace build_paths {
const char* const k${name} = R\"__(${value})__\";
}  // namespace build_paths
")
    target_sources(${target} PRIVATE "${source}")
    # One string constant: loading the tests' precompiled header would cost it more than it saves.
    set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endwhile()
endfunction()

function(client_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES;TEST_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(FILTER ARG_SOURCES EXCLUDE REGEX "_test\\.cpp$")
  endif()
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(checked TRUE)
  if(folder MATCHES "^tools/")
    set(checked FALSE)
  endif()
  if(ARG_SOURCES)
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(dep IN LISTS ARG_DEPS)
      set(scope PUBLIC)
      if(checked)
        client_layer_scope(${ARG_NAME} ${dep} "PUBLIC;PRIVATE" scope)
      endif()
      target_link_libraries(${ARG_NAME} ${scope} ${dep})
    endforeach()
    client_warnings(${ARG_NAME})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    foreach(dep IN LISTS ARG_DEPS)
      if(checked)
        client_layer_scope(${ARG_NAME} ${dep} "PUBLIC;PRIVATE" scope)
      endif()
      target_link_libraries(${ARG_NAME} INTERFACE ${dep})
    endforeach()
  endif()
  if(checked)
    foreach(dep IN LISTS ARG_TEST_DEPS)
      client_layer_scope(${ARG_NAME} ${dep} "PUBLIC;PRIVATE;TEST" scope)
    endforeach()
  endif()

  file(GLOB unit_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  list(FILTER unit_tests EXCLUDE REGEX "_threads_test\\.cpp$")
  file(GLOB thread_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_threads_test.cpp")
  if(unit_tests AND NOT CLIENT_FUZZ)
    client_test(NAME ${ARG_NAME}_test SOURCES ${unit_tests} DEPS ${ARG_NAME} ${ARG_TEST_DEPS} LABELS unit)
  endif()
  if(thread_tests AND NOT CLIENT_FUZZ)
    client_test(NAME ${ARG_NAME}_threads_test SOURCES ${thread_tests} DEPS ${ARG_NAME} ${ARG_TEST_DEPS}
                LABELS threads)
    add_dependencies(threads_tests ${ARG_NAME}_threads_test)
  endif()
endfunction()

# A test's compile is mostly gtest, gmock, JSON and the standard library, parsed again for every source. They
# are compiled once per tree into a precompiled header that every test reuses. Only headers whose meaning no
# compile definition of a target changes belong here: GCC drops a precompiled header whose macros differ from
# the compile line (glm reads GLM_FORCE_CTOR_INIT, httplib its CPPHTTPLIB_* switches, so they stay out).
option(CLIENT_PCH "Precompile the headers that every test includes" ON)
# Options for the tests' own sources, after the build type's (the code under test keeps the build type's).
# CI's lean tree gives -O1: a test's body is mostly assertions, and optimising it fully costs a quarter of its
# compile. The precompiled header takes them too, as GCC refuses one built with other optimisation.
set(CLIENT_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options of the tests' own sources")
set(CLIENT_TEST_PCH_HEADERS <algorithm> <any> <array> <atomic> <charconv> <chrono> <cmath> <cstddef> <cstdint>
    <cstdio> <cstdlib> <cstring> <deque> <exception> <filesystem> <fstream> <functional> <iostream> <iterator>
    <limits> <map> <memory> <mutex> <optional> <random> <set> <span> <sstream> <stdexcept> <string>
    <string_view> <thread> <type_traits> <unordered_map> <utility> <variant> <vector> <nlohmann/json.hpp>
    <gmock/gmock.h> <gtest/gtest.h>)
if(CLIENT_PCH AND NOT CLIENT_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TARGET client_test_pch)
  set(source "${CMAKE_BINARY_DIR}/client_test_pch.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// Generated by the build: the owner of the tests' precompiled header.\n")
  add_library(client_test_pch STATIC "${source}")
  target_link_libraries(client_test_pch PRIVATE GTest::gmock GTest::gtest Threads::Threads nlohmann_json::nlohmann_json)
  target_precompile_headers(client_test_pch PRIVATE ${CLIENT_TEST_PCH_HEADERS})
  target_compile_options(client_test_pch PRIVATE ${CLIENT_TEST_COMPILE_OPTIONS})
  client_warnings(client_test_pch)
endif()

# COST: the test's cases start before cheaper ones when ctest has no timings yet (a fresh tree), so a run that
# takes minutes does not start last and hold up the whole stage.
function(client_test)
  cmake_parse_arguments(ARG "" "NAME;INTO;COST" "SOURCES;DEPS;LABELS" ${ARGN})
  if(CLIENT_FUZZ)
    return()
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(ARG_INTO)
    # The test's sources compile on their own, as an object library, and link into one executable shared
    # with the other tests of the same INTO: each of these links the whole client, and one copy of it
    # instead of dozens keeps a sanitizer tree's size and link time down.
    add_library(${ARG_NAME} OBJECT ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest Threads::Threads)
    target_compile_options(${ARG_NAME} PRIVATE ${CLIENT_TEST_COMPILE_OPTIONS})
    if(TARGET client_test_pch)
      target_precompile_headers(${ARG_NAME} REUSE_FROM client_test_pch)
    endif()
    client_warnings(${ARG_NAME})
    if(NOT TARGET ${ARG_INTO})
      client_test_executable(${ARG_INTO} "${ARG_LABELS}")
    endif()
    target_link_libraries(${ARG_INTO} PRIVATE ${ARG_NAME} ${ARG_DEPS})
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  client_test_executable(${ARG_NAME} "${ARG_LABELS}" ${ARG_COST})
endfunction()

# The executable of one or more tests, their gtest cases discovered as tests of ctest under the first label.
function(client_test_executable target labels)
  set(cost 0)
  if(ARGC GREATER 2)
    set(cost ${ARGV2})
  endif()
  if(NOT TARGET ${target})
    add_executable(${target})
  endif()
  target_link_libraries(${target} PRIVATE GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_options(${target} PRIVATE ${CLIENT_TEST_COMPILE_OPTIONS})
  if(TARGET client_test_pch)
    target_precompile_headers(${target} REUSE_FROM client_test_pch)
  endif()
  client_paths(${target} TestSourceDir "${CMAKE_CURRENT_SOURCE_DIR}" TestBinaryDir "${CMAKE_CURRENT_BINARY_DIR}"
               ProjectSourceDir "${PROJECT_SOURCE_DIR}" SampleContentDir "${CMAKE_BINARY_DIR}/content")
  client_warnings(${target})
  # gtest_discover_tests flattens its properties once more, so a test carries one label only.
  list(GET labels 0 label)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${label}" TIMEOUT 300 COST ${cost})
endfunction()

# A fuzz target. With CLIENT_FUZZ (clang) it is a libFuzzer binary; otherwise it
# links a small driver that replays the files named on its command line, so the
# target keeps compiling and its corpus runs as a test.
function(client_fuzz)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  set(target fuzz_${ARG_NAME})
  if(CLIENT_FUZZ)
    add_executable(${target} ${ARG_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    set(corpus "${PROJECT_SOURCE_DIR}/fuzz/corpus/${ARG_NAME}")
    if(EXISTS "${corpus}")
      add_test(NAME ${target}_corpus COMMAND ${target} "${corpus}")
      set_tests_properties(${target}_corpus PROPERTIES LABELS "unit;fuzz")
    endif()
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  client_warnings(${target})
  add_dependencies(fuzz_all ${target})
endfunction()

# The sanitizer trees leave the benchmarks out: nothing runs them there, and each links much of the client.
option(CLIENT_BENCH "Build the benchmarks" ON)
function(client_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(CLIENT_FUZZ OR NOT CLIENT_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(bench_${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(bench_${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
  client_warnings(bench_${ARG_NAME})
endfunction()

# client_pack_bundles(TARGET <target> FROM <folder> TO <folder> [PLATFORM <name>] [ALL] [EXCLUDE <sub-folder>...]
#                     [EXTRA <bundle>...])
#   Packs each sub-folder of FROM into TO/<sub-folder>.bundle with tools/bundler. A bundle is packed again
#   when a file of its folder changes, appears or goes. With PLATFORM the bundles go to TO/<name>/, beside
#   the build's manifest bundle TO/<name>/<name>.bundle, where the asset loader looks for them. EXCLUDE
#   leaves sub-folders out; EXTRA adds bundles that other commands of the folder write (such as the config
#   tables) to the target and the manifest.
function(client_pack_bundles)
  cmake_parse_arguments(ARG "ALL" "TARGET;FROM;TO;PLATFORM" "EXCLUDE;EXTRA" ${ARGN})
  if(ARG_PLATFORM)
    set(ARG_TO "${ARG_TO}/${ARG_PLATFORM}")
  endif()
  file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS "${ARG_FROM}/*")
  set(bundles)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}")
      continue()
    endif()
    get_filename_component(name "${folder}" NAME)
    if(name IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*")
    # Rewritten only when the list changes, so a removed file also repacks the bundle.
    set(file_list "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${ARG_TARGET}-${name}.files")
    list(JOIN files "\n" file_lines)
    file(CONFIGURE OUTPUT "${file_list}" CONTENT "${file_lines}\n" @ONLY)
    set(bundle "${ARG_TO}/${name}.bundle")
    add_custom_command(
      OUTPUT "${bundle}"
      COMMAND bundler "${folder}" "${bundle}"
      DEPENDS bundler ${files} "${file_list}"
      COMMENT "Packing ${name}.bundle"
      VERBATIM)
    list(APPEND bundles "${bundle}")
  endforeach()
  list(APPEND bundles ${ARG_EXTRA})
  if(ARG_PLATFORM)
    set(manifest "${ARG_TO}/${ARG_PLATFORM}.bundle")
    add_custom_command(
      OUTPUT "${manifest}"
      COMMAND bundler --manifest "${manifest}" ${bundles}
      DEPENDS bundler ${bundles}
      COMMENT "Writing the bundle manifest ${ARG_PLATFORM}.bundle"
      VERBATIM)
    list(APPEND bundles "${manifest}")
  endif()
  if(ARG_ALL)
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${bundles})
  else()
    add_custom_target(${ARG_TARGET} DEPENDS ${bundles})
  endif()
endfunction()
