#pragma once
#include <QIcon>

namespace wexa::extras {

// The three animations the tray icon can play.
enum class Bewegtstil { Lauflicht, Strasse, Pacman };

// How many pictures each animation has (16, 45 and 25).
int bildAnzahl(Bewegtstil stil);

// Picture `nr` (0-based, below bildAnzahl) of an animation, drawn for 16, 22,
// 24 and 32 pixels. Picture 0 of the running light is the plain blue lamp.
QIcon bewegtesBild(Bewegtstil stil, int nr);

} // namespace wexa::extras
