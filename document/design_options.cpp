#include "document/design_options.h"

DesignOptions::DesignOptions() {
  colours.SetDefaults();
  colours.LoadFromRegistry();
  fonts.fileIndex = 0;
  styles.fileIndex = 0;
  fills.fileIndex = 0;
  pictures.fileIndex = 0;
}
