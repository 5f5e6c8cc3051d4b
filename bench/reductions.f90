! SUM, MAXVAL and MAXLOC along DIM 1 or 2 of a 2000 x 2000 INTEGER, REAL or
! DOUBLE array, contiguous, strided (every other row of 4000 x 2000) or
! reversed, with or without a mask.  Same work as bench_reductions.
!   gf_reductions OP TYPE DIM LAYOUT MASKED REPS
module work
  implicit none
contains
  subroutine work_i(a, m, op, dim, masked, reps, check)
    integer, intent(in) :: a(:,:)
    logical, intent(in) :: m(:,:)
    character(*), intent(in) :: op
    integer, intent(in) :: dim, masked, reps
    double precision, intent(inout) :: check
    integer :: r, out(size(a, 3 - dim))
    do r = 1, reps
      if (op == 'sum' .and. masked /= 0) then
        out = sum(a, dim=dim, mask=m)
      else if (op == 'sum') then
        out = sum(a, dim=dim)
      else if (op == 'maxval' .and. masked /= 0) then
        out = maxval(a, dim=dim, mask=m)
      else if (op == 'maxval') then
        out = maxval(a, dim=dim)
      else
        out = maxloc(a, dim=dim)
      end if
      check = check + out(mod(r - 1, size(out)) + 1)
    end do
  end subroutine
  subroutine work_r(a, m, op, dim, masked, reps, check)
    real, intent(in) :: a(:,:)
    logical, intent(in) :: m(:,:)
    character(*), intent(in) :: op
    integer, intent(in) :: dim, masked, reps
    double precision, intent(inout) :: check
    integer :: r, loc(size(a, 3 - dim))
    real :: out(size(a, 3 - dim))
    do r = 1, reps
      if (op == 'maxloc') then
        loc = maxloc(a, dim=dim)
        check = check + loc(mod(r - 1, size(loc)) + 1)
        cycle
      else if (op == 'sum' .and. masked /= 0) then
        out = sum(a, dim=dim, mask=m)
      else if (op == 'sum') then
        out = sum(a, dim=dim)
      else if (masked /= 0) then
        out = maxval(a, dim=dim, mask=m)
      else
        out = maxval(a, dim=dim)
      end if
      check = check + out(mod(r - 1, size(out)) + 1)
    end do
  end subroutine
  subroutine work_d(a, m, op, dim, masked, reps, check)
    double precision, intent(in) :: a(:,:)
    logical, intent(in) :: m(:,:)
    character(*), intent(in) :: op
    integer, intent(in) :: dim, masked, reps
    double precision, intent(inout) :: check
    integer :: r, loc(size(a, 3 - dim))
    double precision :: out(size(a, 3 - dim))
    do r = 1, reps
      if (op == 'maxloc') then
        loc = maxloc(a, dim=dim)
        check = check + loc(mod(r - 1, size(loc)) + 1)
        cycle
      else if (op == 'sum' .and. masked /= 0) then
        out = sum(a, dim=dim, mask=m)
      else if (op == 'sum') then
        out = sum(a, dim=dim)
      else if (masked /= 0) then
        out = maxval(a, dim=dim, mask=m)
      else
        out = maxval(a, dim=dim)
      end if
      check = check + out(mod(r - 1, size(out)) + 1)
    end do
  end subroutine
end module

program reductions
  use work
  implicit none
  integer, parameter :: n = 2000
  character(16) :: op, type, layout, arg
  integer :: dim, masked, reps, rows, i, j
  integer, allocatable :: ia(:,:)
  real, allocatable :: ra(:,:)
  double precision, allocatable :: da(:,:)
  logical, allocatable :: m(:,:)
  integer, allocatable :: v(:,:)
  double precision :: check
  call get_command_argument(1, op)
  call get_command_argument(2, type)
  call get_command_argument(3, arg); read(arg, *) dim
  call get_command_argument(4, layout)
  call get_command_argument(5, arg); read(arg, *) masked
  call get_command_argument(6, arg); read(arg, *) reps
  rows = n
  if (layout == 'strided') rows = 2 * n
  allocate(v(rows, n))
  do j = 1, n
    do i = 1, rows
      v(i, j) = mod((i - 1 + rows * (j - 1)) * 37 + 11, 1001) - 500
    end do
  end do
  m = v > 0
  check = 0
  select case (type)
  case ('i')
    ia = v
    if (layout == 'strided') then
      call work_i(ia(1:rows:2, :), m(1:rows:2, :), op, dim, masked, reps, check)
    else if (layout == 'reversed') then
      call work_i(ia(n:1:-1, :), m(n:1:-1, :), op, dim, masked, reps, check)
    else
      call work_i(ia, m, op, dim, masked, reps, check)
    end if
  case ('r')
    ra = v * 0.25
    if (layout == 'strided') then
      call work_r(ra(1:rows:2, :), m(1:rows:2, :), op, dim, masked, reps, check)
    else if (layout == 'reversed') then
      call work_r(ra(n:1:-1, :), m(n:1:-1, :), op, dim, masked, reps, check)
    else
      call work_r(ra, m, op, dim, masked, reps, check)
    end if
  case default
    da = v * 0.25d0
    if (layout == 'strided') then
      call work_d(da(1:rows:2, :), m(1:rows:2, :), op, dim, masked, reps, check)
    else if (layout == 'reversed') then
      call work_d(da(n:1:-1, :), m(n:1:-1, :), op, dim, masked, reps, check)
    else
      call work_d(da, m, op, dim, masked, reps, check)
    end if
  end select
  print '(G0)', check
end program
