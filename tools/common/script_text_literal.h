#pragma once
#include <string>
#include <string_view>

// Texts of script sources are UTF-8 between double quotes; the compiled
// script holds them in code page 932. Escapes: \" \\ \n \r \t and \xHH for one
// raw byte, so any stored byte string can be written down exactly.

// The quoted source form of a stored text. Text that converts to UTF-8 and
// back unchanged is written as UTF-8; otherwise every byte outside printable
// ASCII is written as \xHH.
std::string QuoteScriptText(std::string_view cp932);

// The stored bytes of the text between the quotes. False, with a message in
// `error`, for a bad escape or a character that code page 932 lacks.
bool UnquoteScriptText(std::string_view body, std::string& cp932, std::string& error);
