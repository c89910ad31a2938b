/*
 * Passes both files to the store, which skips unchanged ones.
 */
#include "framework/save/save_store_writer.h"

#include "framework/save/save_game_manager.h"

namespace framework {

void SaveStoreWriter::writeChanged() {
  if (store) store->Save(true, true, true);
}

}  // namespace framework
