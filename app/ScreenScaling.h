#pragma once

// Scales the windows by the density of the screen they are on, 150 % kept at 1.5: rounded up to
// 2, the main window's least size outgrows a laptop's screen. Called before the application
// object exists, which is when Qt reads these settings.
void setUpScreenScaling();
