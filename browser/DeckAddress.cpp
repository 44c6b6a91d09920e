/*
 * Converts a page's file: URI to its deck-origin URI and back by replacing one leading prefix with
 * another.
 */
#include "browser/DeckAddress.h"

namespace {

std::string Swapped(const std::string& uri, const std::string& from, const std::string& to) {
  // An empty prefix, or a URI that does not start with from, gives an empty result.
  if (from.empty() || to.empty() || uri.compare(0, from.size(), from) != 0) return std::string();
  return to + uri.substr(from.size());
}

}  // namespace

std::string DeckUriFromFileUri(const std::string& fileUri, const std::string& folderUri) {
  return Swapped(fileUri, folderUri, kDeckOrigin);
}

std::string FileUriFromDeckUri(const std::string& deckUri, const std::string& folderUri) {
  return Swapped(deckUri, kDeckOrigin, folderUri);
}
