#pragma once
// Makes standard input, output and error safe to use however the game was started.
//
// A desktop or a shell may start the game with a standard descriptor closed
// (`kryndal >&-`) or with output into a pipe whose reader has gone. A closed
// descriptor would be the next one handed out, so the X connection would become
// "standard output" and the game's own messages would corrupt its protocol stream;
// a dead pipe would kill the game with SIGPIPE on its first message.

// Opens every closed descriptor among 0, 1 and 2 on /dev/null, and ignores
// SIGPIPE so a write to a dead pipe fails (and is dropped) instead of killing the
// game. Call it first, before anything opens a file or a connection.
void make_standard_streams_safe();
