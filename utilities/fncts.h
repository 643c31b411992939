// Everything of the module Fncts, for the windows and the shell.
#pragma once

#include "utilities/app_data_folder.h"
#include "utilities/file_dialogs.h"
#include "utilities/file_helpers.h"
#include "utilities/file_item.h"
#include "utilities/internal_error.h"
#include "utilities/lab_block_ui.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/path_text.h"
#include "utilities/sound_playback.h"
#include "utilities/text_helpers.h"
#include "utilities/window_helpers.h"
