#pragma once
// Opening sound on a machine without a sound device makes the ALSA library print its own error
// lines (eight or so, one per device it tries). The device's own one-line message says what matters,
// so ALSA's handler is silenced before SDL probes.

// Installs a silent ALSA error handler when SDL will find the ALSA library; does nothing otherwise.
void SilenceAlsaErrors();
