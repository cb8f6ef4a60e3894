#pragma once
// The memory of the point records. A project holds up to 27,500 records of
// 2,304 bytes, and every field reads a few lines of each: one at a time on
// ordinary pages, nearly every record costs the processor a fresh address
// translation. The records are therefore cut from large blocks that ask
// the system for huge pages (where it grants none they stay ordinary
// pages), each record on 64 bytes. A record given back is handed out again
// before the blocks grow; the blocks stay for the program's life. Under
// the address checker every record is a heap block of its own, so a use
// after its return is still caught.
void* takePointBlock();  // a RoutePoint's bytes, not zeroed; nullptr when memory is exhausted
void givePointBlock(void* block);  // a block of takePointBlock; nullptr does nothing
