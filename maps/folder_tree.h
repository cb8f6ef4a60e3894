#pragma once
// Whole folder trees of the map store: deleting, copying and moving them.
// None of them follows a symbolic link: a link is removed or left as a link,
// never the folder it points to. Each walks on past an entry it cannot
// handle and reports at the end whether everything went.
#include <string>

// Gives the owner write permission on path (a link is left alone). 0, or -1
// when the file cannot be read or changed.
int clearReadOnly(const std::string& path);

// Deletes path with everything below it, read-only entries included. A link
// (at the top or inside) is removed without following it. "/" and the home
// folder are never deleted. 0 when everything went, -1 when anything stayed
// (a missing path changes nothing and gives -1).
int deleteFolderTree(const std::string& path);

// Copies the tree below source into target, creating target. Files are
// created exclusively, so a file that exists in target is never replaced;
// links and special files are not copied. 0 when target was created and
// every entry copied; -1 otherwise (also when target existed already: the
// missing files are still copied).
int copyFolderTree(const std::string& source, const std::string& target);

// Moves the tree below source into target: every file that reached target,
// or whose name target already holds as a file, is deleted from source; a
// file that could not be copied stays, and so do the folders that still
// hold something. 0 when source is gone, -1 when something stayed.
int moveFolderTree(const std::string& source, const std::string& target);
