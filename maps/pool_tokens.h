#pragma once
// The tokenizer behind readPoolToken and readStyleToken, for the readers of
// the catalogue: besides the result it tells whether a token was read (the
// token that ends the file comes with the end's result) and whether it is a
// keyword.
#include <cstdio>

enum PoolTokenResult {
  POOL_TOKEN_END = -1,
  POOL_TOKEN_VALUE = 0,
  POOL_TOKEN_KEYWORD = 1,
  POOL_TOKEN_LINE_END = 2,
};

// Category files are scrambled; style description files are plain and know
// quoted values.
enum PoolTokenRules { POOL_CATEGORY_TOKENS, POOL_STYLE_TOKENS };

struct PoolToken {
  int result = POOL_TOKEN_END;
  bool present = false;  // a token stands in the buffer
  bool keyword = false;
};

PoolToken readPoolTextToken(char16_t* buffer, std::FILE* file, PoolTokenRules rules);
