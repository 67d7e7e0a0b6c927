// The count dialogs: a white box with counts shown in black fields, "<" and ">" beside each,
// "OK" and "Cancel". Both leave the 8x8 font at size 1 centred both ways, a solid black fill and
// white as the drawing colour.
#pragma once

// One count from li to lf, starting at 9; returns it on OK, -1 on Cancel.
int readnumber(int li, int lf);
// Two counts of at least li each and at most lf together, both starting at 5; both become -1 on
// Cancel.
void readnumber1(int li, int lf, int& value, int& value1);
